#include <QApplication>
#include <QStyleFactory>

#include "app/Unit2.h"
#include "platform/Application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    platform::RegisterFontSubstitutes();
    platform::InstallQtDialogs();

    std::unique_ptr<TForm2> form = TForm2::Create();
    form->show();
    const int result = QApplication::exec();
    form.reset();  // runs FormDestroy
    return result;
}
