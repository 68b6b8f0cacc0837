// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QStyleFactory>

#include <cstdio>

#include "app/now/NowCommand.h"
#include "app/now/NowSeams.h"
#include "app/place/PlaceCommand.h"
#include "app/place/PlaceDialog.h"
#include "app/place/PlaceInstall.h"
#include "app/practice/HistoryCommand.h"
#include "app/tables/PdfPainting.h"
#include "app/tables/TableOpener.h"
#include "app/window/TableCommandLine.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "platform/CuePlayer.h"
#include "platform/CzechQtTexts.h"
#include "platform/FirstPaint.h"
#include "platform/FirstRun.h"
#include "platform/ImageFile.h"
#include "platform/MessageLog.h"
#include "platform/RhythmDialog.h"
#include "platform/SystemSound.h"
#include "text/Dialogs.h"
#include "text/NativeFiles.h"
#include "text/Seam.h"
#include "text/Services.h"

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

// The real implementations of the seams that reach the user (windows, boxes,
// the tray, sound), made once, after the application object, and installed
// for the program's lifetime; nothing else in the program installs a seam
// (scripts/check-statics.py). The seams whose real one is plain (the clock,
// the files, the system's zone, the city list, the settings file, the idle
// pace, the practice database, the almanac's rename, the desktop's parts)
// start with it in their slot. Made cheaply: the sound machinery comes at the
// first Start, the tray when first shown, the PDFs' painting thread with the
// first PDF.
class SystemSeams {
public:
    SystemSeams() { services_->dialogs = &boxes_; }

private:
    // Qt's own dialogs (save, print, preview, the message boxes' buttons) in Czech.
    const platform::CzechQtTexts qtTexts_{platform::CzechQtTexts::SystemFolder()};
    platform::MessageBoxes boxes_;
    ScopedServices services_;
    const app::ScopedTableOpener tables_{app::MakeSystemTableOpener()};
    const app::RealNowSeams now_;
    const app::ScopedTray tray_{now_.Tray()};
    const app::ScopedNotices notices_{now_.Notices()};
    const app::ScopedPlaceOpener places_{OpenPlaceDialog};
    PlaceEvents placeEvents_;
    const ScopedPlaceEvents placeEventsInUse_{placeEvents_};
    platform::DialogAsker rhythmDialog_;
    const seam::Scoped<platform::RhythmAsker> rhythm_{platform::RhythmAskerSlot(), rhythmDialog_};
    platform::SystemSoundSystem sound_;
    const seam::Scoped<platform::SoundSystem> soundInUse_{platform::SoundSystemSlot(), sound_};
    platform::CuePlayer cues_;
    const platform::ScopedCueOutput cueOutput_{cues_};
    // The PDFs' painting thread, from the first PDF beside a run until these
    // seams end, before the application object.
    app::ScopedPaintingThread pdfPainting_;
};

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
    const SystemSeams seams;
    platform::RegisterFontSubstitutes();

    // The working folder with the sample data, before the form reads them.
    const std::string failure = platform::PrepareWorkingFolder(platform::DefaultStartFolders(OMBRAVA_SOURCE_DATA_DIR));
    if (!failure.empty())
        ShowErrorBox(failure);
    // Before anything reads the almanac: both copies and the place as one.
    FinishInterruptedInstall(RememberedPlaceMemory());
    if (IsPlaceCommand(argc, argv))
        return RunPlaceCommand();

    std::unique_ptr<TForm2> form = TForm2::Create();
    form->show();
    // For the start-up measures (bench/startup.sh) and the tests of the
    // installed program (packaging/test_install.sh): close the window once it
    // has been painted for the first time, the start-up done as a user sees it.
    if (qEnvironmentVariable("OMBRAVA_QUIT_AFTER_START") == QLatin1String("1"))
        platform::CloseAfterFirstPaint(*form);
    const int result = QApplication::exec();
    form.reset();  // runs FormDestroy
    return result;
}
