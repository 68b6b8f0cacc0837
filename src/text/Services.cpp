#include "Services.h"

Services& CurrentServices()
{
    static Services services;
    return services;
}
