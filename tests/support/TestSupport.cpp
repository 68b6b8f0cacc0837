// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include "text/Cp1250.h"

// Swaps recording dialogs and a settable clock into the installed services, which a ScopedServices
// member puts back when the owner is destroyed. The byte helpers read, write and build test files
// without any newline translation.
DialogRecorder::DialogRecorder() { services_->dialogs = this; }

void DialogRecorder::ShowMessage(const std::string& text)
{
    messages.push_back(text);
    if (onMessage)
        onMessage();
}

void DialogRecorder::ShowError(const std::string& text) { errors.push_back(text); }

ClockOverride::ClockOverride(DateStamp start) : now(start)
{
    // The lambda keeps a pointer to this object and reads the member on every call, so changing it
    // moves the clock at once.
    services_->clock = [this] { return now; };
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Cp1250Lines(const std::vector<std::string>& utf8Lines)
{
    QByteArray out;
    for (const std::string& line : utf8Lines) {
        const std::string bytes = ToCp1250(line);
        out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        out.append("\r\n");
    }
    return out;
}
