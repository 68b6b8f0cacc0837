// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tz database's compiled files (TZif, RFC 8536), as installed with the
// program in share/ombrava/zoneinfo: the 64-bit data of version 2 and later.
// Debian's files list every change up to 2037; after the last one the zone
// keeps the last offset.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>

#include "ZoneData.h"
#include "ZoneRules.h"

namespace zones {

namespace {

struct LocalType {
    int offset = 0;
    bool summer = false;
};

std::int64_t BigEndian(const char* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    if (size == 4)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
}

class TzifRules : public ZoneRules {
public:
    // False when `data` is no TZif file of version 2 or later.
    bool Read(const QByteArray& data)
    {
        constexpr int kHeader = 44;
        if (data.size() < kHeader || !data.startsWith("TZif") || data[4] < '2')
            return false;
        // Skips the 32-bit block to the second header.
        const auto counts = [&](qsizetype at, std::int64_t* c) {
            for (int i = 0; i < 6; ++i)
                c[i] = BigEndian(data.constData() + at + 20 + 4 * i, 4);
        };
        std::int64_t c[6];  // isut, isstd, leap, time, type, char
        counts(0, c);
        const qsizetype first = kHeader + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
        if (data.size() < first + kHeader || data.mid(first, 4) != "TZif")
            return false;
        counts(first, c);
        qsizetype at = first + kHeader;
        if (c[4] < 1 || data.size() < at + c[3] * 9 + c[4] * 6)
            return false;
        times_.resize(std::size_t(c[3]));
        kinds_.resize(std::size_t(c[3]));
        for (std::size_t i = 0; i < times_.size(); ++i)
            times_[i] = BigEndian(data.constData() + at + 8 * qsizetype(i), 8);
        at += c[3] * 8;
        for (std::size_t i = 0; i < kinds_.size(); ++i)
            kinds_[i] = static_cast<unsigned char>(data[at + qsizetype(i)]);
        at += c[3];
        for (std::int64_t i = 0; i < c[4]; ++i)
            types_.push_back({int(BigEndian(data.constData() + at + 6 * i, 4)), data[at + 6 * i + 4] != 0});
        return std::all_of(kinds_.begin(), kinds_.end(), [&](unsigned k) { return k < types_.size(); });
    }

    int OffsetAt(std::int64_t utc) override { return TypeAt(utc).offset; }
    int SummerOffsetAt(std::int64_t utc) override
    {
        const LocalType& type = TypeAt(utc);
        return type.summer ? type.offset - StandardBefore(Index(utc), type) : 0;
    }
    std::int64_t UtcOf(std::int64_t local) override
    {
        // The offset in force an offset before, then at the time found.
        const std::int64_t guess = local - OffsetAt(local - OffsetAt(local));
        return local - OffsetAt(guess);
    }
    std::vector<ZoneTransition> Between(std::int64_t fromUtc, std::int64_t toUtc) override
    {
        std::vector<ZoneTransition> changes;
        for (std::size_t i = 0; i < times_.size(); ++i) {
            if (times_[i] < fromUtc || times_[i] > toUtc)
                continue;
            const LocalType& type = types_[kinds_[i]];
            const int standard = type.summer ? StandardBefore(std::ptrdiff_t(i), type) : type.offset;
            changes.push_back({times_[i], type.offset, standard});
        }
        return changes;
    }

private:
    // The last change at or before `utc`; -1 before the first.
    std::ptrdiff_t Index(std::int64_t utc) const
    {
        return std::upper_bound(times_.begin(), times_.end(), utc) - times_.begin() - 1;
    }
    const LocalType& TypeAt(std::int64_t utc) const
    {
        const std::ptrdiff_t i = Index(utc);
        return i < 0 ? types_.front() : types_[kinds_[std::size_t(i)]];
    }
    // The offset of the standard time in force at change `i` (summer time
    // counts from it): the last change to a time that is not summer time.
    int StandardBefore(std::ptrdiff_t i, const LocalType& summer) const
    {
        for (std::ptrdiff_t j = i; j >= 0; --j) {
            const LocalType& type = types_[kinds_[std::size_t(j)]];
            if (!type.summer)
                return type.offset;
        }
        for (const LocalType& type : types_) {
            if (!type.summer)
                return type.offset;
        }
        return summer.offset - 3600;
    }

    std::vector<std::int64_t> times_;
    std::vector<unsigned> kinds_;
    std::vector<LocalType> types_;
};

}  // namespace

std::unique_ptr<ZoneRules> LoadZoneRules(const std::string& id)
{
    QFile file(QString::fromStdString(ZoneRulesRoot()) + QLatin1Char('/') + QString::fromStdString(id));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto rules = std::make_unique<TzifRules>();
    if (!rules->Read(file.read(1 << 20)))
        return nullptr;
    return rules;
}

}  // namespace zones
