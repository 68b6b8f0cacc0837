// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDateTime>
#include <QTimeZone>

#include "ZoneRules.h"

namespace zones {

namespace {

// Answers the ZoneRules queries from one QTimeZone: seconds become UTC QDateTimes on the way in,
// and Qt's results become plain seconds again on the way out.
class QtZoneRules : public ZoneRules {
public:
    explicit QtZoneRules(const QTimeZone& zone) : zone_(zone) {}

    int OffsetAt(std::int64_t utc) override { return zone_.offsetFromUtc(At(utc)); }
    int SummerOffsetAt(std::int64_t utc) override { return zone_.daylightTimeOffset(At(utc)); }
    std::int64_t UtcOf(std::int64_t local) override
    {
        // Reading the local seconds as UTC only splits them into date and time fields, which the
        // next line places in the zone: 3600 gives 01:00, which is 0 in a zone then an hour ahead
        // of UTC.
        const QDateTime wall = QDateTime::fromSecsSinceEpoch(local, QTimeZone::utc());
        return QDateTime(wall.date(), wall.time(), zone_).toSecsSinceEpoch();
    }
    std::vector<ZoneTransition> Between(std::int64_t fromUtc, std::int64_t toUtc) override
    {
        std::vector<ZoneTransition> changes;
        for (const QTimeZone::OffsetData& t : zone_.transitions(At(fromUtc), At(toUtc)))
            changes.push_back({t.atUtc.toSecsSinceEpoch(), t.offsetFromUtc, t.standardTimeOffset});
        return changes;
    }

private:
    static QDateTime At(std::int64_t utc) { return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc()); }
    QTimeZone zone_;
};

}  // namespace

std::unique_ptr<ZoneRules> LoadZoneRules(const std::string& id)
{
    QTimeZone zone(QByteArray::fromStdString(id));
    // An id Qt doesn't know yields an invalid zone, so callers must check for null.
    if (!zone.isValid())
        return nullptr;
    return std::make_unique<QtZoneRules>(zone);
}

}  // namespace zones
