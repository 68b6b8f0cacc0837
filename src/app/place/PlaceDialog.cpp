// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/PlaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "almanac/AlmanacFiles.h"
#include "almanac/Coordinates.h"
#include "app/place/PlaceInstall.h"
#include "app/place/SummerHints.h"
#include "platform/Accessibility.h"
#include "platform/QtText.h"
#include "text/Clock.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/TextFile.h"
#include "zones/TimeZones.h"

namespace {

// Lets the user pick a place and a year, shows what its sun and summer time would be, and installs
// its almanac. Text in the search field fills the result list, the highlighted city is copied into
// the fields, and changed fields queue one preview. Apply reads the fields afresh through
// EnteredPlace, the same check the preview uses. Both Apply and RestoreSample announce success by
// placeChanged on the shared PlaceEvents and then close the dialog. Meanwhile own_ keeps the
// user's entries while a city is shown, and summerChosen_ records that the user has set the
// summer-time box.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2200;
constexpr std::size_t kShownResults = 50;

QString Key(int day, int month) { return QString::fromStdString(zones::DayKey(day, month)); }

QString Degrees(double value, bool isLatitude)
{
    return QString::fromStdString(almanac::CzechDegrees(value, isLatitude));
}

// Degrees to 1/100 as a list shows them: "49,20° s. š.".
QString ShortDegrees(double value, bool isLatitude)
{
    // 49.1951 is rounded to 49.2 and written as 49,2000°; cutting the third and fourth decimals
    // leaves 49,20°. This relies on CzechDegrees writing four decimals.
    QString text = Degrees(std::round(value * 100) / 100, isLatitude);
    return text.remove(text.indexOf(QLatin1Char(',')) + 3, 2);
}

QString Duration(int minutes) { return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60); }

// Rounds to the nearest minute; 1439.6 becomes 1440, which the remainder turns into 0, the
// midnight that follows.
QString MinutesText(double minutes)
{
    return QString::fromStdString(almanac::TimeText(static_cast<int>(std::floor(minutes + 0.5)) % 1440));
}

// Today's sun at the place: sunrise, sunset, the length of the day and of the night.
QString TodayText(const almanac::Site& site, DateStamp today)
{
    const solar::Place place{site.latitude, site.longitude, site.utcOffsetHours};
    const solar::DayEvents events = solar::SunEvents(place, today);
    // Tomorrow's sunrise is needed as well, because the night runs from today's sunset to it.
    const solar::DayEvents next = solar::SunEvents(place, today + 1);
    const DateParts date = DateFields(today);
    QString text = QStringLiteral("Dnes (%1): ").arg(Key(date.day, date.month));
    if (!events.sunrise || !events.sunset) {
        // One of the two events missing for a polar day is enough for that sentence; otherwise the
        // polar night is reported.
        const bool day =
            events.sunriseMissing == solar::Missing::PolarDay || events.sunsetMissing == solar::Missing::PolarDay;
        return text + (day ? QStringLiteral("Slunce nezapadá (polární den).")
                           : QStringLiteral("Slunce nevychází (polární noc)."));
    }
    text += QStringLiteral("východ Slunce %1, západ %2 (pásmový čas, jako v almanachu).")
                .arg(MinutesText(*events.sunrise), MinutesText(*events.sunset));
    // Rounded to whole minutes before subtracting, so the length agrees with the times printed
    // above: 474.4 and 959.6 give 474 and 960, thus 8 h 6 min.
    const int rise = static_cast<int>(std::floor(*events.sunrise + 0.5));
    const int set = static_cast<int>(std::floor(*events.sunset + 0.5));
    text += QStringLiteral("\nDen trvá %1").arg(Duration(set - rise));
    // The night is what is left of today after sunset plus tomorrow's minutes up to sunrise: 1440
    // - 960 + 475 = 955, or 15 h 55 min. Without a sunrise tomorrow the night is left out.
    if (next.sunrise)
        text +=
            QStringLiteral(", noc %1").arg(Duration(1440 - set + static_cast<int>(std::floor(*next.sunrise + 0.5))));
    return text + QLatin1Char('.');
}

// The days of the summer-time fields for the year, or why there are none.
QString SummerText(const QString& zone, int year)
{
    const zones::YearRules rules = zones::RulesFor(zone.toStdString(), year);
    const zones::SummerDays days = zones::SummerDaysOf(rules, year);
    const QString start = Key(days.startDay, days.startMonth);
    const QString end = Key(days.endDay, days.endMonth);
    switch (days.kind) {
    case zones::SummerDays::Kind::None: return QStringLiteral("Rok %1: bez letního času.").arg(year);
    case zones::SummerDays::Kind::InYear:
        return QStringLiteral("Letní čas %1: od %2 do %3 (dny před změnou času).").arg(year).arg(start, end);
    case zones::SummerDays::Kind::SpansNewYear:
        // Here the end comes before the start within the calendar year, as south of the equator,
        // so the two are named in that order.
        return QStringLiteral("Letní čas %1 trvá přes Nový rok: končí po %2, začíná po %3.").arg(year).arg(end, start);
    case zones::SummerDays::Kind::Irregular: break;
    }
    return QStringLiteral("Rok %1: čas se mění jinak než o hodinu tam a zpět.").arg(year);
}

// The days of the year without a sunrise or a sunset, "" when there are none.
QString PolarText(const almanac::Site& site)
{
    const solar::Place place{site.latitude, site.longitude, site.utcOffsetHours};
    int count = 0;
    QString firstDay;
    const DateStamp first = EncodeDate(site.year, 1, 1);
    const int days = IsLeapYear(site.year) ? 366 : 365;
    // Asks for the sun of each day of the almanac's year, 365 or 366 calls, and counts a day when
    // either event is missing.
    for (int i = 0; i < days; ++i) {
        const DateStamp day = first + i;
        const solar::DayEvents events = solar::SunEvents(place, day);
        if (events.sunrise && events.sunset)
            continue;
        if (count++ == 0) {
            const DateParts date = DateFields(day);
            firstDay = Key(date.day, date.month);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("Bez východu nebo západu Slunce je v roce %1 dní, první z nich %2").arg(count).arg(firstDay);
}

// Up and Down in the search field move the highlight through the list, so the
// keyboard chooses a city without leaving the field.
class ListKeys : public QObject {
public:
    // The field becomes the parent and deletes this object; the list is only borrowed.
    ListKeys(QLineEdit* field, QListWidget* list) : QObject(field), list_(list) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                // The list handles the key as its own and moves its current row, which runs
                // FollowHighlight; returning true keeps the key from the field, which still has
                // the focus.
                QCoreApplication::sendEvent(list_, event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* list_;
};

}  // namespace

namespace {

PlaceEvents& UnownedPlaceEvents()
{
    // Made at the first call and kept to the end of the program, so listeners can connect before a
    // dialog exists.
    static PlaceEvents events;
    return events;
}

}  // namespace

seam::Slot<PlaceEvents>& PlaceEventsSlot()
{
    static seam::Slot<PlaceEvents> slot(&UnownedPlaceEvents);
    return slot;
}

PlaceEvents& CurrentPlaceEvents() { return *PlaceEventsSlot(); }

bool InstallPlace(const platform::Place& place)
{
    // An empty text means success. The error is shown here, so a caller has only to look at the
    // result, and placeChanged goes out after the installation has succeeded, not after a failure.
    const std::string failure =
        almanac::InstallPlace({place.latitude, place.longitude, place.zone.toStdString(), place.year}, PlaceNote(place),
                              RememberedPlaceMemory(), CurrentAlmanacRename());
    if (!failure.empty()) {
        platform::ShowErrorText(QString::fromStdString(failure));
        return false;
    }
    emit CurrentPlaceEvents().placeChanged();
    return true;
}

void OpenPlaceDialog(QWidget* parent)
{
    PlaceDialog dialog(parent);
    dialog.exec();
}

PlaceDialog::PlaceDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Místo"));
    platform::InstallAccessibility();
    // Comes first, because the lines below write into the widgets made here; the signals are
    // connected by then, so the texts set below also queue a preview.
    BuildFields();
    const platform::Place place = platform::RememberedPlace();
    name_->setText(place.name);
    // QString::number writes a decimal point whatever the locale, and the replacement makes it the
    // Czech comma: 49.1951 becomes 49,1951.
    latitude_->setText(QString::number(place.latitude, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    longitude_->setText(QString::number(place.longitude, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    zone_->setCurrentText(place.zone);
    // The year starts at the present one, not at a year remembered with the place.
    year_->setValue(DateFields(CurrentStamp()).year);
    // Run directly, so the preview is filled before the dialog appears and not only when the
    // queued one runs.
    UpdatePreview();
    search_->setFocus();
}

QString PlaceDialog::PreviewText() const { return preview_->text(); }

QLineEdit& PlaceDialog::Field(Line line) const
{
    switch (line) {
    case Line::Search: return *search_;
    case Line::Name: return *name_;
    case Line::Latitude: return *latitude_;
    case Line::Longitude: break;
    }
    return *longitude_;
}

QPushButton& PlaceDialog::Button(Action action) const
{
    switch (action) {
    case Action::Apply: return *apply_;
    case Action::Close: return *close_;
    case Action::RestoreSample: break;
    }
    return *restoreSample_;
}

void PlaceDialog::BuildFields()
{
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("např. Brno, Plzen, Praha, Vienna"));
    search_->setToolTip(
        QStringLiteral("Hledá města podle českého i anglického názvu, bez ohledu na diakritiku; "
                       "šipky nahoru a dolů vybírají v nalezených"));
    search_->setAccessibleName(QStringLiteral("Hledat město"));
    results_ = new QListWidget(this);
    results_->setAccessibleName(QStringLiteral("Nalezená města"));
    results_->setToolTip(QStringLiteral("Zvýrazněné město vyplní pole níže; „Použít“ zapíše jeho almanach"));
    results_->setMinimumHeight(100);
    results_->setMaximumHeight(160);
    name_ = new QLineEdit(this);
    name_->setAccessibleName(QStringLiteral("Název místa"));
    name_->setToolTip(QStringLiteral("Jak místo znáte; nepovinné"));
    latitude_ = new QLineEdit(this);
    latitude_->setAccessibleName(QStringLiteral("Zeměpisná šířka"));
    latitude_->setToolTip(
        QStringLiteral("Stupně, sever kladně: 49,1951 nebo 49.1951 nebo 49°11,7' (jih záporně "
                       "nebo s písmenem J)"));
    longitude_ = new QLineEdit(this);
    longitude_->setAccessibleName(QStringLiteral("Zeměpisná délka"));
    longitude_->setToolTip(
        QStringLiteral("Stupně, východ kladně: 16,6068 nebo 16°36' (západ záporně nebo s "
                       "písmenem Z)"));
    zone_ = new QComboBox(this);
    zone_->setEditable(true);
    zone_->setAccessibleName(QStringLiteral("Časové pásmo"));
    zone_->setToolTip(QStringLiteral("Časové pásmo z databáze systému; pište část názvu, např. Prague"));
    // The list only offers names; the box is editable, so EnteredPlace has to check the zone.
    for (const zones::ZoneCity& city : zones::ReadCities(zones::DatabaseRoot()))
        zone_->addItem(QString::fromStdString(city.id));
    // A part from the middle, such as Prague in Europe/Prague, is to be found. An editable box
    // completes inline by default, which can only continue the typed beginning, hence the popup.
    zone_->completer()->setFilterMode(Qt::MatchContains);
    zone_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    year_ = new QSpinBox(this);
    year_->setRange(kFirstYear, kLastYear);
    year_->setAccessibleName(QStringLiteral("Rok almanachu"));
    year_->setToolTip(QStringLiteral("Rok, pro který se almanach spočítá"));
    summerFromPlace_ = new QCheckBox(QStringLiteral("&Letní čas podle místa"), this);
    // Set before LayOut connects toggled; otherwise opening the dialog could save the setting
    // again and announce a change of place.
    summerFromPlace_->setChecked(SummerFromPlace());
    summerFromPlace_->setAccessibleName(QStringLiteral("Letní čas podle místa"));
    summerFromPlace_->setToolTip(
        QStringLiteral("Stránka Tatvy vyplní „Letní čas od:“ a „Do:“ dny místa a zaškrtne "
                       "„Letní čas“ u dne v letním čase"));
    preview_ = new QLabel(this);
    preview_->setWordWrap(true);
    preview_->setMinimumHeight(90);
    preview_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    preview_->setAccessibleName(QStringLiteral("Náhled"));
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Comes after the flags, because TextSelectableByKeyboard brings a focus policy of clicks
    // only; this one lets Tab reach the preview.
    preview_->setFocusPolicy(Qt::StrongFocus);

    LayOut();
}

void PlaceDialog::LayOut()
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Hledat:"), search_);
    form->addRow(QString(), results_);
    form->addRow(QStringLiteral("&Název:"), name_);
    form->addRow(QStringLiteral("Zeměpisná &šířka:"), latitude_);
    form->addRow(QStringLiteral("Zeměpisná &délka:"), longitude_);
    form->addRow(QStringLiteral("Č&asové pásmo:"), zone_);
    form->addRow(QStringLiteral("&Rok almanachu:"), year_);
    form->addRow(QString(), summerFromPlace_);
    form->addRow(QStringLiteral("Náhled:"), preview_);
    // No default button: Enter in the search field takes a city, it never writes.
    apply_ = new QPushButton(QStringLiteral("&Použít"), this);
    apply_->setToolTip(
        QStringLiteral("Zapíše almanach místa do s.dat a c:\\dech\\s.dat; dosavadní zůstane jako "
                       "s.dat.bak"));
    close_ = new QPushButton(QStringLiteral("&Zavřít"), this);
    // Made last, so that it comes after the others in the tab order; on the
    // left, so that "Použít" and "Zavřít" keep their places.
    restoreSample_ = new QPushButton(QStringLiteral("&Obnovit ukázku"), this);
    restoreSample_->setAccessibleName(QStringLiteral("Obnovit ukázku"));
    restoreSample_->setToolTip(
        QStringLiteral("Vrátí do s.dat a c:\\dech\\s.dat ukázkový almanach (Praha 2024) ze souboru "
                       "s.dat.ukazka; dosavadní zůstane jako s.dat.bak"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restoreSample_);
    buttons->addStretch();
    for (QPushButton* button : {apply_, close_}) {
        // Push buttons in a dialog are automatic defaults unless told otherwise, and Enter would
        // press one.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    restoreSample_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, 560);

    connect(search_, &QLineEdit::textChanged, this, &PlaceDialog::ShowResults);
    // The highlighted city is the chosen one: the fields follow it.
    connect(results_, &QListWidget::currentRowChanged, this, &PlaceDialog::FollowHighlight);
    // Enter takes the highlighted city again even if the row has not changed, for instance after
    // the user edited a field that it had filled.
    connect(search_, &QLineEdit::returnPressed, this, [this] { FollowHighlight(results_->currentRow()); });
    new ListKeys(search_, results_);
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FollowHighlight(results_->row(item)); });
    // What the user types into the fields is theirs from then on.
    for (QLineEdit* edit : {name_, latitude_, longitude_})
        connect(edit, &QLineEdit::textEdited, this, [this] { own_.reset(); });
    // textEdited and activated come from the user's actions, not from setText or setCurrentText,
    // so Fill does not discard own_.
    connect(zone_->lineEdit(), &QLineEdit::textEdited, this, [this] { own_.reset(); });
    connect(zone_, &QComboBox::activated, this, [this] { own_.reset(); });
    for (QLineEdit* edit : {name_, latitude_, longitude_})
        connect(edit, &QLineEdit::textChanged, this, &PlaceDialog::SchedulePreview);
    connect(zone_, &QComboBox::currentTextChanged, this, &PlaceDialog::SchedulePreview);
    connect(year_, &QSpinBox::valueChanged, this, &PlaceDialog::SchedulePreview);
    connect(apply_, &QPushButton::clicked, this, &PlaceDialog::Apply);
    // setChecked does not emit clicked, so only a click marks the box as the user's choice.
    connect(summerFromPlace_, &QCheckBox::clicked, this, [this] { summerChosen_ = true; });
    connect(summerFromPlace_, &QCheckBox::toggled, this, [](bool on) {
        // The setting is saved at once, not at "Použít", so closing the dialog does not take it
        // back.
        SetSummerFromPlace(on);
        emit CurrentPlaceEvents().placeChanged();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(restoreSample_, &QPushButton::clicked, this, &PlaceDialog::RestoreSample);
}

void PlaceDialog::ShowResults(const QString& text)
{
    zones::CitySource& source = zones::CurrentCitySource();
    found_ = zones::FindCities(source.Cities(), text, kShownResults);
    // Clearing takes away the current row, so FollowHighlight runs with -1 and puts the user's own
    // entries back before a new city is shown.
    results_->clear();
    // Without the city list only the zones' principal cities are found; say why.
    if (!source.Problem().isEmpty() && !text.trimmed().isEmpty()) {
        auto* note = new QListWidgetItem(QStringLiteral("Seznam měst nelze přečíst (%1); je nainstalován balíček "
                                                        "libgweather-4-common?")
                                             .arg(source.Problem()));
        note->setFlags(Qt::ItemIsEnabled);
        results_->addItem(note);
    }
    if (found_.empty() && !text.trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("Nic nenalezeno"));
        none->setFlags(Qt::ItemIsEnabled);
        results_->addItem(none);
    }
    for (const zones::City& city : found_) {
        QString shown = city.name;
        if (city.englishName != city.name)
            shown += QStringLiteral(" (%1)").arg(city.englishName);
        results_->addItem(
            QStringLiteral("%1 — %2 · %3, %4")
                .arg(shown, city.country, ShortDegrees(city.latitude, true), ShortDegrees(city.longitude, false)));
    }
    // The first city comes after the notes: with one note and three cities its row is 4 - 3 = 1.
    // Making it current fills the fields through FollowHighlight.
    if (!found_.empty())
        results_->setCurrentRow(results_->count() - static_cast<int>(found_.size()));
}

// Turns a list row into an index into found_ by taking off the note rows: with one note and three
// cities, row 2 is index 1, and row 0, the note, gives -1. Only the tick of the summer-time box
// changes here; the setting is written by Apply.
void PlaceDialog::FollowHighlight(int row)
{
    // The rows of the cities follow the notes, when there are any.
    const int index = row - (results_->count() - static_cast<int>(found_.size()));
    if (row < 0 || index < 0 || static_cast<std::size_t>(index) >= found_.size()) {
        // No city highlighted: the fields as the user left them.
        if (own_)
            Fill(*std::exchange(own_, std::nullopt));
        if (!summerChosen_)
            ShowSummerFromPlace(SummerFromPlace());
        return;
    }
    // Saved only for the first city, so moving on to others does not overwrite the user's entries
    // with a city's. After an edit own_ is empty, and the edited fields are what is saved next.
    if (!own_)
        own_ = Entry{name_->text(), latitude_->text(), longitude_->text(), zone_->currentText()};
    // A city found is a place chosen: "Použít" brings its summer time.
    if (!summerChosen_)
        ShowSummerFromPlace(true);
    const zones::City& city = found_[static_cast<std::size_t>(index)];
    Fill({city.name, QString::number(city.latitude, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')),
          QString::number(city.longitude, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')),
          QString::fromStdString(city.zone)});
}

void PlaceDialog::Fill(const Entry& entry)
{
    name_->setText(entry.name);
    latitude_->setText(entry.latitude);
    longitude_->setText(entry.longitude);
    zone_->setCurrentText(entry.zone);
}

// Checks the latitude, the longitude and the zone in this order and reports the first that fails.
// `ok` must point to a variable, while `problem` may be null. On failure the returned place holds
// only its defaults and must not be used.
platform::Place PlaceDialog::EnteredPlace(bool* ok, QString* problem) const
{
    platform::Place place;
    const std::optional<double> lat = almanac::ParseDegrees(latitude_->text().toStdString(), true);
    const std::optional<double> lon = almanac::ParseDegrees(longitude_->text().toStdString(), false);
    QString why;
    if (!lat)
        why = QStringLiteral("Zeměpisná šířka není číslo mezi -90 a 90 stupni.");
    else if (!lon)
        why = QStringLiteral("Zeměpisná délka není číslo mezi -180 a 180 stupni.");
    else if (!almanac::StandardOffset(zone_->currentText().trimmed().toStdString(), year_->value()))
        why = QStringLiteral("Časové pásmo „%1“ databáze systému nezná.").arg(zone_->currentText().trimmed());
    *ok = why.isEmpty();
    if (problem)
        *problem = why;
    if (!*ok)
        return place;
    place.latitude = *lat;
    place.longitude = *lon;
    place.zone = zone_->currentText().trimmed();
    place.year = year_->value();
    place.name = name_->text().trimmed();
    if (place.name.isEmpty())
        place.name = Degrees(*lat, true) + QStringLiteral(", ") + Degrees(*lon, false);
    place.chosen = true;
    return place;
}

void PlaceDialog::SchedulePreview()
{
    // A city taken from the list changes four fields: one preview for them all.
    if (previewDue_)
        return;
    previewDue_ = true;
    // The queued call runs when control is back in the event loop, after the remaining fields have
    // been set; until then the flag turns further requests away.
    QMetaObject::invokeMethod(this, &PlaceDialog::UpdatePreview, Qt::QueuedConnection);
}

void PlaceDialog::UpdatePreview()
{
    // Cleared before the early return below; left set, it would stop all later previews.
    previewDue_ = false;
    bool ok = false;
    QString problem;
    const platform::Place place = EnteredPlace(&ok, &problem);
    if (!ok) {
        preview_->setText(problem);
        return;
    }
    // The offset is dereferenced without a test, as EnteredPlace has just accepted the same zone
    // and year.
    const almanac::Site site{place.latitude, place.longitude,
                             *almanac::StandardOffset(place.zone.toStdString(), place.year), place.year};
    // Stamps count in days, so floor drops the time of day and TodayText gets tomorrow by adding
    // 1.
    QStringList lines = {TodayText(site, std::floor(CurrentStamp())), SummerText(place.zone, place.year)};
    if (const QString polar = PolarText(site); !polar.isEmpty())
        lines.append(polar);
    // The almanac is computed only to learn whether it would be refused; the result itself is
    // dropped.
    if (const almanac::Almanac made = almanac::Compute(site); made.refusal)
        lines.append(QString::fromStdString(almanac::RefusalSentence(*made.refusal)));
    preview_->setText(lines.join(QLatin1Char('\n')));
}

void PlaceDialog::Apply()
{
    bool ok = false;
    QString problem;
    // Read afresh, since a queued preview may not have run yet.
    const platform::Place place = EnteredPlace(&ok, &problem);
    if (!ok) {
        platform::ShowErrorText(problem);
        return;
    }
    // A place of the user's own brings its summer time with it, unless the
    // user ticked or unticked "Letní čas podle místa" here; the page follows
    // it once the almanac is in place.
    const bool summerWasOn = SummerFromPlace();
    if (!summerChosen_) {
        ShowSummerFromPlace(true);
        // InstallPlace emits placeChanged before it returns, so the setting has to be in force by
        // then.
        SetSummerFromPlace(true);
    }
    if (InstallPlace(place)) {
        accept();
        return;
    }
    // The installation failed, so the setting goes back to what it was before the button was
    // pressed.
    SetSummerFromPlace(summerWasOn);
}

void PlaceDialog::ShowSummerFromPlace(bool on)
{
    // Without the blocker setChecked would emit toggled, and merely moving through the cities
    // would save the setting and announce placeChanged.
    const QSignalBlocker quiet(summerFromPlace_);
    summerFromPlace_->setChecked(on);
}

void PlaceDialog::RestoreSample()
{
    const std::optional<std::string> sample = KeptSample();
    if (!sample) {
        platform::ShowErrorText(
            QStringLiteral("Ukázku nelze obnovit: soubor %1 chybí nebo není almanach. Ukázka se ukládá "
                           "při první volbě místa.")
                .arg(QString::fromStdString(KeptSamplePath())));
        return;
    }
    // A FileFailure that tests true means the installation failed. PlaceNote gets no place, since
    // the sample does not come from the fields.
    if (const FileFailure failure =
            InstallAlmanac(*sample, PlaceNote(std::nullopt), RememberedPlaceMemory(), CurrentAlmanacRename())) {
        platform::ShowErrorText(QStringLiteral("Ukázku se nepodařilo obnovit: %1. Oba dosavadní almanachy zůstaly beze "
                                               "změny.")
                                    .arg(QString::fromStdString(CzechFailureText(failure))));
        return;
    }
    // Announced here, as this path does not go through the InstallPlace that does it for Apply.
    emit CurrentPlaceEvents().placeChanged();
    accept();
}
