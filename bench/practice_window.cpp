// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Praxe window over a generated year of practice (most mornings, some
// evenings, a few gaps), in the light or the dark palette, for the
// screenshots (packaging/practice-screenshots.sh) and for looking at it:
//   practice_window [--dark] [--scale N]
// The log lives in a scratch folder removed at exit; the clock stands at
// 31.12.2026 20:00.
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstring>

#include "app/practice/PracticeWindow.h"
#include "practice/PracticeLog.h"
#include "text/Services.h"

namespace {

// 2026 day by day: a morning session on most days, an evening one on some,
// a week away in June.
std::vector<practice::Session> GeneratedYear()
{
    constexpr std::int64_t kFirst = 20454;  // 1.1.2026, days since 1.1.1970
    constexpr int kRhythms[3][4] = {{8, 8, 8, 0}, {4, 7, 8, 0}, {6, 3, 6, 3}};
    std::vector<practice::Session> sessions;
    unsigned seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>((seed >> 16) & 0x7fff);
    };
    for (std::int64_t day = kFirst; day < kFirst + 365; ++day) {
        const bool summer = day >= kFirst + 88 && day < kFirst + 298;
        const bool away = day >= kFirst + 160 && day < kFirst + 167;
        for (int evening = 0; evening < 2; ++evening) {
            if (away || next() % 100 >= (evening ? 25 : 85))
                continue;
            practice::Session s;
            s.localStart = day * 86400 + (evening ? 20 * 3600 + next() % 3600 : 6 * 3600 + next() % 5400);
            s.offsetMinutes = summer ? 120 : 60;
            s.seconds = 300 + next() % 1800;
            s.pausedSeconds = next() % 5 == 0 ? next() % 120 : 0;
            const int* r = kRhythms[next() % 3];
            s.inhale = r[0];
            s.hold = r[1];
            s.exhale = r[2];
            s.rest = r[3];
            s.breaths = s.seconds / (r[0] + r[1] + r[2] + r[3]);
            s.ending = static_cast<practice::Ending>(next() % 3);
            s.sound = next() % 4 != 0;
            s.tattva = static_cast<Tattva>(next() % TattvaKinds);
            s.planet = static_cast<Planet>(next() % PlanetKinds);
            s.hourNumber = 1 + next() % 12;
            s.night = evening == 1;
            sessions.push_back(s);
        }
    }
    return sessions;
}

QPalette Dark()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(37, 37, 38));
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    p.setColor(QPalette::Base, QColor(28, 28, 30));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::Text, QColor(220, 220, 220));
    p.setColor(QPalette::Button, QColor(50, 50, 52));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    p.setColor(QPalette::Highlight, QColor(64, 128, 200));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(50, 50, 52));
    p.setColor(QPalette::ToolTipText, QColor(220, 220, 220));
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    bool dark = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--dark") == 0)
            dark = true;
        else if (std::strcmp(argv[k], "--scale") == 0 && k + 1 < argc)
            qputenv("QT_SCALE_FACTOR", argv[++k]);
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (dark)
        QApplication::setPalette(Dark());
    const QTemporaryDir folder;
    const practice::ScopedPracticeStorage storage(
        {folder.filePath(QStringLiteral("praxe.sqlite")).toStdString(),
         practice::ModuleFiles({QStringLiteral(OMBRAVA_PRACTICE_MODULE_BUILD_DIR)})});
    ScopedServices services;
    services->clock = [] { return 25569.0 + 20454 + 364 + 20.0 / 24; };
    practice::PracticeLog log;
    log.Import(GeneratedYear());
    app::PracticeWindow window(log);
    window.Refresh();
    window.show();
    return QApplication::exec();
}
