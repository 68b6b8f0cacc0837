#include "Dialogs.h"

namespace {

DialogSeam* gDialogs = nullptr;

}  // namespace

void SetDialogs(DialogSeam* dialogs) { gDialogs = dialogs; }

DialogSeam* Dialogs() { return gDialogs; }

void ShowMessage(const std::string& text)
{
    if (gDialogs)
        gDialogs->ShowMessage(text);
}

void ShowErrorBox(const std::string& message)
{
    if (gDialogs)
        gDialogs->ShowError(ErrorBoxText(message));
}

std::string ErrorBoxText(const std::string& message)
{
    // Compared as unsigned bytes, so a message ending in a Czech letter gets
    // its full stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + '.';
    return message;
}
