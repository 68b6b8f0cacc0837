#include "platform/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/Controls.h"
#include "platform/TextViewer.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Services.h"
#include "text/TextFile.h"

namespace platform {

namespace {

// Calls the idle handler from a steady 10 ms timer: the displays look the same
// as with a busy loop, and the process stays near 0 % CPU.
class IdlePacer : public QObject {
public:
    IdlePacer()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }

    void install(IdleHandler handler)
    {
        handler_ = std::move(handler);
        done_ = false;
        // The pace is read from the services at each install, so a test that
        // ticks by hand installs its pacing before the handler.
        const int interval = CurrentServices().idle.intervalMs;
        if (handler_ && interval > 0)
            timer_.start(interval);
        else
            timer_.stop();
    }

    void tick()
    {
        if (!handler_ || suspended_ > 0)
            return;
        bool done = false;
        handler_(done);
        done_ = done;
        // Done: nothing more to do until something else happens; the window
        // is closing anyway when the handler says so.
        if (done)
            timer_.stop();
    }

    bool installed() const { return static_cast<bool>(handler_); }
    bool done() const { return done_; }
    int suspended_ = 0;

private:
    QTimer timer_;
    IdleHandler handler_;
    bool done_ = false;
};

IdlePacer& Pacer()
{
    static IdlePacer* pacer = new IdlePacer;  // lives as long as the application
    return *pacer;
}

QString Q(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

class QtDialogs : public DialogSeam {
public:
    void ShowMessage(const std::string& text) override
    {
        // The window behind the box shows what the handler has set so far.
        DeferredDisplay::ShowNow();
        QMessageBox box(QMessageBox::Question, QStringLiteral("Ombrava"), Q(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();  // the idle ticks go on inside this modal loop
    }

    void ShowError(const std::string& text) override
    {
        DeferredDisplay::ShowNow();
        // The idle handler stands still while the error box is open.
        ++Pacer().suspended_;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrava"), Q(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
        --Pacer().suspended_;
    }
};

void LaunchEditor(const std::string& fileName)
{
#ifdef _WIN32
    std::string command = "wordpad.exe " + fileName;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
#else
    // The desktop's handler for the file; when there is none or it fails, the
    // program's own viewer, so that the table always shows.
    const Services& services = CurrentServices();
    const QString path = QFileInfo(QString::fromStdString(NativePath(fileName))).absoluteFilePath();
    const bool opened = services.desktopOpener ? services.desktopOpener(path.toStdString())
                                               : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (opened)
        return;
    if (services.textViewer)
        services.textViewer(fileName);
    else
        ShowTextViewer(fileName);
#endif
}

}  // namespace

void SetIdleHandler(IdleHandler handler) { Pacer().install(std::move(handler)); }
bool HasIdleHandler() { return Pacer().installed(); }
void RunIdleOnce() { Pacer().tick(); }
bool IdleDone() { return Pacer().done(); }

Services ApplicationServices()
{
    static QtDialogs dialogs;
    Services services;
    services.dialogs = &dialogs;
    return services;
}

void RegisterFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Serif"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"), {QStringLiteral("Px IBM VGA8"), QStringLiteral("Terminus"),
                                                            QStringLiteral("DejaVu Sans Mono")});
}

void OpenInEditor(const std::string& fileName)
{
    if (const auto& launcher = CurrentServices().editorLauncher)
        launcher(fileName);
    else
        LaunchEditor(fileName);
}

}  // namespace platform
