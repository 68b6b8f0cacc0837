// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The install of a place, killed (as kill -9 does; TerminateProcess on
// Windows, tests/support/SystemParts.h) at random moments: a
// child process runs the install of the window's "Použít" or of
// `ombrava-almanac --install` and ends itself at a chosen step (a piece
// written, a link, a rename, a removal). After the next start both copies of
// the almanac are both the old or both the new one, whole; nothing of the
// install is left; the remembered place is the almanac's; a retry succeeds.

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>
#include <string>

#include "SystemParts.h"
#include "TestSupport.h"
#include "almanac/AlmanacMaker.h"
#include "app/place/PlaceDialog.h"
#include "app/place/PlaceInstall.h"
#include "platform/Place.h"
#include "platform/Settings.h"
#include "text/Services.h"

namespace {

const platform::Place kBrno{QStringLiteral("Brno"), 49.1951, 16.6068, QStringLiteral("Europe/Prague"), 2026, true};
const platform::Place kVienna{QStringLiteral("Wien"), 48.2082, 16.3738, QStringLiteral("Europe/Vienna"), 2027, true};

QByteArray AlmanacOf(const platform::Place& place, double offset)
{
    return QByteArray::fromStdString(
        almanac::FileBytes(almanac::Compute({place.latitude, place.longitude, offset, place.year}).records));
}

// The install as the tool makes it: both copies, a journal and no place.
bool ToolInstall(const platform::Place& place)
{
    InstallOptions options;
    options.journal = JournalPath(AlmanacCopies());
    return !InstallFiles(AlmanacOf(place, 1).toStdString(), AlmanacCopies(), true, options);
}

// The child: installs Vienna the chosen way and kills itself at the chosen step.
int RunUntilKilled()
{
    const int killAt = qEnvironmentVariableIntValue("OMBRAVA_KILL_AT");
    const platform::ScopedSettingsFile settings(qEnvironmentVariable("OMBRAVA_KILL_SETTINGS"));
    ScopedServices services;
    services->dialogs = nullptr;
    int steps = 0;
    services->writeCheck = [&steps, killAt](const std::string&, std::string_view) {
        if (++steps == killAt)
            test_support::KillThisProcess();
        return 0;
    };
    const bool installed = qEnvironmentVariable("OMBRAVA_KILL_WAY") == QLatin1String("tool") ? ToolInstall(kVienna)
                                                                                             : InstallPlace(kVienna);
    return installed ? 3 : 4;  // not killed: the chosen step never came
}

// The steps of one install of Vienna over the sample, counted in a scratch folder of its own.
int StepsOfAnInstall(bool tool)
{
    ScratchDir scratch;
    scratch.copyData();
    ScopedServices services;
    services->dialogs = nullptr;
    int steps = 0;
    services->writeCheck = [&steps](const std::string&, std::string_view) {
        ++steps;
        return 0;
    };
    const bool installed = tool ? ToolInstall(kVienna) : InstallPlace(kVienna);
    return installed ? steps : -1;
}

// What an install may leave beside a copy of the almanac.
QStringList InstallLeftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("s.dat.*tmp"), QStringLiteral("s.dat.journal*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System);
}

bool SamePlace(const platform::Place& a, const platform::Place& b)
{
    return a.chosen == b.chosen && a.name == b.name && a.latitude == b.latitude && a.longitude == b.longitude &&
           a.zone == b.zone && a.year == b.year;
}

}  // namespace

class TestInstallKill : public QObject {
    Q_OBJECT

private slots:
    void killAtRandomMomentsLeavesBothCopiesOneInstall_data();
    void killAtRandomMomentsLeavesBothCopiesOneInstall();
};

void TestInstallKill::killAtRandomMomentsLeavesBothCopiesOneInstall_data()
{
    QTest::addColumn<bool>("tool");
    QTest::addColumn<bool>("overAChosenPlace");  // else over the sample
    QTest::addColumn<int>("killAt");
    const int windowSteps = StepsOfAnInstall(false), toolSteps = StepsOfAnInstall(true);
    QVERIFY(windowSteps > 5);
    QVERIFY(toolSteps > 5);
    QRandomGenerator random(20270101);
    for (int run = 0; run < 50; ++run) {
        const bool tool = run % 2 == 1, overPlace = run % 4 >= 2;
        const int killAt = 1 + int(random.bounded(tool ? toolSteps : windowSteps));
        QTest::addRow("%d: %s over %s, step %d", run, tool ? "tool" : "window", overPlace ? "Brno" : "the sample",
                      killAt)
            << tool << overPlace << killAt;
    }
}

void TestInstallKill::killAtRandomMomentsLeavesBothCopiesOneInstall()
{
    QFETCH(bool, tool);
    QFETCH(bool, overAChosenPlace);
    QFETCH(int, killAt);
    ScratchDir scratch;
    scratch.copyData();
    ScopedServices services;
    services->dialogs = nullptr;
    if (overAChosenPlace)
        QVERIFY(InstallPlace(kBrno));
    const QString working = scratch.file(QStringLiteral("s.dat"));
    const QString mapped = scratch.driveC() + QStringLiteral("/dech/s.dat");
    const QByteArray old = ReadBytes(working);
    const platform::Place oldPlace = platform::RememberedPlace();
    const QByteArray fresh = AlmanacOf(kVienna, tool ? 1 : 1);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMBRAVA_KILL_AT"), QString::number(killAt));
    env.insert(QStringLiteral("OMBRAVA_KILL_WAY"), tool ? QStringLiteral("tool") : QStringLiteral("window"));
    env.insert(QStringLiteral("OMBRAVA_KILL_SETTINGS"), scratch.settingsFile());
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(scratch.path());
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The next start, with the settings as the child left them.
    const platform::ScopedSettingsFile settings(scratch.settingsFile());
    FinishInterruptedInstall(RememberedPlaceMemory());
    const QByteArray first = ReadBytes(working), second = ReadBytes(mapped);
    QVERIFY2(first == old || first == fresh, "the working copy is neither the old almanac nor the new one");
    QVERIFY2(second == first, "the two copies differ");
    QCOMPARE(InstallLeftovers(scratch.path()), QStringList());
    QCOMPARE(InstallLeftovers(scratch.driveC() + QStringLiteral("/dech")), QStringList());
    // The window's install changes the place with the almanac; the tool's never.
    const bool isNew = first == fresh && first != old;
    QVERIFY(SamePlace(platform::RememberedPlace(), isNew && !tool ? kVienna : oldPlace));

    // A retry of the window's install succeeds.
    QVERIFY(InstallPlace(kVienna));
    QCOMPARE(ReadBytes(working), fresh);
    QCOMPARE(ReadBytes(mapped), fresh);
    QVERIFY(SamePlace(platform::RememberedPlace(), kVienna));
    QCOMPARE(InstallLeftovers(scratch.path()), QStringList());
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OMBRAVA_KILL_AT"))
        return RunUntilKilled();
    TestInstallKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_install_kill.moc"
