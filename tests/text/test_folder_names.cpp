// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The system file system's list of a folder's names (FileSystem::Names),
// which the start reads to clear what a cut-short run left: every name the
// folder holds, hidden ones and folders included, "." and ".." never, the
// names in UTF-8 as the other calls take them; a missing folder is an error.

#include <QDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "text/FileSystem.h"

namespace {

// Makes an empty file at `path` through the system file system.
bool MakeFile(const std::string& path)
{
    int handle = -1;
    if (SystemFileSystem().CreateNew(path, handle) != 0)
        return false;
    return SystemFileSystem().Close(handle) == 0;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class TestFolderNames : public QObject {
    Q_OBJECT

private slots:
    void listsEveryNameOnce();
    void emptyFolderHasNoNames();
    void missingFolderIsAnError();
};

void TestFolderNames::listsEveryNameOnce()
{
    const ScratchDir dir;
    // "Příliš žluťoučký.txt" in UTF-8: a name beyond ASCII comes back as it went.
    const std::string czech = "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD.txt";
    for (const std::string& name : {std::string(".ombrava-0103.txt.tmp"), std::string("p.txt"), czech})
        QVERIFY2(MakeFile(name), name.c_str());
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));

    std::vector<std::string> names{"left over"};
    QCOMPARE(SystemFileSystem().Names(".", names), 0);
    // drive_c: the scratch folder's own mapped drive C.
    const std::vector<std::string> expected{".ombrava-0103.txt.tmp", czech, "drive_c", "p.txt", "sub"};
    QCOMPARE(Sorted(names), Sorted(expected));
}

void TestFolderNames::emptyFolderHasNoNames()
{
    const ScratchDir dir;
    QVERIFY(QDir().mkdir(QStringLiteral("empty")));
    std::vector<std::string> names{"left over"};
    QCOMPARE(SystemFileSystem().Names("empty", names), 0);
    QVERIFY2(names.empty(), names.empty() ? "" : names.front().c_str());
}

void TestFolderNames::missingFolderIsAnError()
{
    const ScratchDir dir;
    std::vector<std::string> names{"left over"};
    QCOMPARE(SystemFileSystem().Names("missing", names), ENOENT);
    QVERIFY(names.empty());
}

QTEST_MAIN(TestFolderNames)
#include "test_folder_names.moc"
