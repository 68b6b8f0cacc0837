// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

#include "app/practice/HistoryCommand.h"
#include "app/now/NowCommand.h"
#include "app/window/TableCommandLine.h"
#include "app/tables/TableOpener.h"
#include "app/now/NowSeams.h"
#include "app/place/PlaceCommand.h"
#include "app/place/PlaceInstall.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "platform/CzechQtTexts.h"
#include "platform/FirstRun.h"
#include "platform/ImageFile.h"
#include "platform/MessageLog.h"
#include "platform/CuePlayer.h"
#include "platform/SystemSound.h"
#include "text/Dialogs.h"
#include "text/NativeFiles.h"

namespace {

// The application icon from the pictures built into the program; every
// window and message box shows it. The sizes of title bars, task bars and
// window lists; the larger ones come from the installed icon theme. They are
// built in as their pixels, so no picture is decoded for them.
QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        const QResource pixels(QStringLiteral(":/icons/" OMBRAVA_APP_ID "-%1.argb").arg(size));
        const QImage picture =
            platform::RawArgbImage(QByteArrayView(reinterpret_cast<const char*>(pixels.data()), pixels.size()), size);
        if (picture.isNull())
            std::fprintf(stderr, "Ombrava: ikona okna velikosti %d chybí.\n", size);
        else
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[])
{
    WriteStandardStreamsAsIs();
    // Answers on the command line, before any window exists.
    if (app::AsksForHistory(argc, argv))
        return app::RunHistoryCommand(argc, argv);
    if (app::AsksForNow(argc, argv))
        return app::RunNowCommand(argc, argv, OMBRAVA_SOURCE_DATA_DIR);
    if (app::IsTablesCommand(argc, argv))
        return app::TablesMain(argc, argv, OMBRAVA_SOURCE_DATA_DIR);

    platform::SendMessagesToLog();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(OMBRAVA_APP_ID));
    // Qt's own dialogs (save, print, preview, the message boxes' buttons) in Czech.
    const platform::CzechQtTexts qtTexts(platform::CzechQtTexts::SystemFolder());
    platform::RegisterFontSubstitutes();
    const platform::ApplicationSeams seams;
    const app::ScopedTableOpener tables(app::MakeSystemTableOpener());
    const app::RealNowSeams nowSeams;
    const app::ScopedNowSeams installedNowSeams(nowSeams.Seams());
    // Made here, cheaply: the sound machinery itself is made at the first Start.
    platform::CuePlayer cues(platform::MakeSystemPcmOutput);
    const platform::ScopedCueOutput cueOutput(cues);

    // The working folder with the sample data, before the form reads them.
    const std::string failure = platform::PrepareWorkingFolder(platform::DefaultStartFolders(OMBRAVA_SOURCE_DATA_DIR));
    if (!failure.empty())
        ShowErrorBox(failure);
    // Before anything reads the almanac: both copies and the place as one.
    FinishInterruptedInstall();
    if (IsPlaceCommand(argc, argv))
        return RunPlaceCommand();

    std::unique_ptr<TForm2> form = TForm2::Create();
    form->show();
    // For tests of the installed program (packaging/test_install.sh): close
    // the window as soon as the event loop runs, after the start-up is done.
    if (qEnvironmentVariable("OMBRAVA_QUIT_AFTER_START") == QLatin1String("1"))
        QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    const int result = QApplication::exec();
    form.reset();  // runs FormDestroy
    return result;
}
