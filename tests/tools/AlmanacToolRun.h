// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Running ombrava-almanac from a test and reading what it wrote.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <vector>

#include "TestSupport.h"
#include "text/Conversions.h"

namespace almanac_test {

inline QString ToolPath() { return QStringLiteral(OMBRAVA_TOOLS_DIR "/ombrava-almanac" OMBRAVA_EXE_SUFFIX); }

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool; `env` adds variables to the test's environment, and a
// variable given with an empty value is removed.
inline Run RunTool(const QStringList& args, const QList<QPair<QString, QString>>& env = {})
{
    QProcess p;
    if (!env.isEmpty()) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : env) {
            if (value.isEmpty())
                e.remove(name);
            else
                e.insert(name, value);
        }
        p.setProcessEnvironment(e);
    }
    p.start(ToolPath(), args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QStringList PlaceArgs(double lat, double lon, double offset, int year)
{
    return {QStringLiteral("--lat"),       QString::number(lat, 'g', 10),  QStringLiteral("--lon"),
            QString::number(lon, 'g', 10), QStringLiteral("--utc-offset"), QString::number(offset, 'g', 10),
            QStringLiteral("--year"),      QString::number(year)};
}

// Plain files in the directory (the scratch folder's drive_c is a folder).
inline QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

// The file's lines, split at CR LF; fails the test on a bare CR or LF or a
// missing final CR LF.
inline QList<QByteArray> CrLfLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || !lines.last().isEmpty())
        return {};
    lines.removeLast();
    for (QByteArray& line : lines) {
        if (!line.endsWith('\r'))
            return {};
        line.chop(1);
        if (line.contains('\r'))
            return {};
    }
    return lines;
}

// The sample almanac's lines without their line ends.
inline QList<QByteArray> SampleLines() { return CrLfLines(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat"))); }

// The lines, each followed by `end`.
inline QByteArray Joined(const QList<QByteArray>& lines, const QByteArray& end = "\r\n")
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + end;
    return bytes;
}

// The 366 day keys in calendar order.
inline QList<QByteArray> AllKeys()
{
    QList<QByteArray> keys;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(2024, month); ++day)
            keys.append(QByteArray::number(day) + '.' + QByteArray::number(month) + '.');
    return keys;
}

inline int Minutes(const QByteArray& time)
{
    const QList<QByteArray> parts = time.split('.');
    return parts.size() == 2 ? parts[0].toInt() * 60 + parts[1].toInt() : -1;
}

struct Day {
    QByteArray key;
    QByteArray sunrise;
    QByteArray sunset;
};

inline std::vector<Day> Records(const QList<QByteArray>& lines)
{
    std::vector<Day> days;
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        days.push_back({lines[i], lines[i + 1], lines[i + 2]});
    return days;
}

}  // namespace almanac_test
