// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "app/now/NowTexts.h"
#include "app/views/Symbols.h"
#include "platform/Accessibility.h"
#include "text/Cp1250.h"

namespace app {

namespace {

// Builds the Nyní window once and then refills it from each answer. The constructor lays out a
// hidden failure label, the answer box and the choices; ShowAnswer then shows either the failure
// or the box and spreads the fields over the labels, the figure, the bar and the day picture. The
// window keeps no clock of its own: its contents change when ShowAnswer is called. The user's
// choices travel the other way, from the controls through ChoiceChanged to onChoices, while
// SetChoices fills the controls without that call.
constexpr int TattvaMinutes = 24;

// Selection by mouse alone leaves a label without keyboard focus. Labels that should take the
// focus get their policy later, since setting these flags also sets the policy.
QLabel* NewLabel(QWidget* parent, const QString& accessibleName)
{
    auto* label = new QLabel(parent);
    label->setAccessibleName(accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString Time(const std::string& time) { return QString::fromStdString(time); }

}  // namespace

TattvaSymbol::TattvaSymbol(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(48, 48);
    setAccessibleName(QStringLiteral("Symbol tatvy"));
}

void TattvaSymbol::SetTattva(Tattva tattva)
{
    tattva_ = tattva;
    setToolTip(app::TattvaText(tattva));
    update();
}

void TattvaSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawTattvaSymbol(painter, QRectF(rect()), tattva_);
}

TattvaBar::TattvaBar(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(10);
    setAccessibleName(QStringLiteral("Průběh tatvy"));
}

void TattvaBar::SetProgress(Tattva tattva, int minutesIn, int length)
{
    tattva_ = tattva;
    minutesIn_ = minutesIn;
    // A length below 1 is raised to 1, because Fraction divides by it.
    length_ = std::max(1, length);
    setToolTip(QStringLiteral("%1 z %2 min").arg(minutesIn_).arg(length_));
    update();
}

// Clamped so that the filling stays inside the frame: 6 of 24 minutes give 0.25, and 30 of 24 give
// 1. The conversion to double comes before the division; whole numbers would give 0 until the end.
double TattvaBar::Fraction() const { return std::clamp(double(minutesIn_) / length_, 0.0, 1.0); }

QColor TattvaBar::Colour() const { return TattvaColor(tattva_); }

void TattvaBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Half a pixel inwards keeps the right and bottom edges of the outline within the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(frame, palette().color(QPalette::Base));
    QRectF done = frame;
    done.setWidth(frame.width() * Fraction());
    painter.fillRect(done, Colour());
    painter.setPen(palette().color(QPalette::Mid));
    // The painter has no brush, so this draws the outline alone; it comes last so that the filling
    // does not cover it.
    painter.drawRect(frame);
}

NowWindow::NowWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Nyní – Ombrava"));
    setAccessibleName(QStringLiteral("Nyní"));
    platform::InstallAccessibility();
    auto* layout = new QVBoxLayout(this);
    failure_ = NewLabel(this, QStringLiteral("Zpráva"));
    failure_->setWordWrap(true);
    {
        QFont bold = failure_->font();
        bold.setBold(true);
        failure_->setFont(bold);
    }
    failure_->hide();
    layout->addWidget(failure_);
    answer_ = BuildAnswer();
    layout->addWidget(answer_);
    layout->addWidget(BuildChoices());
    layout->addStretch(1);
    ApplyFonts();
    // The keyboard starts on what is in force (read out from there) and Esc
    // closes the window, as the table window's.
    failure_->setFocusPolicy(Qt::StrongFocus);
    tattva_->setFocusPolicy(Qt::StrongFocus);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // close() hides the window, which reaches onVisibility through hideEvent; the object stays, as
    // no delete-on-close is set here.
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Everything goes into one box, so that ShowAnswer can hide it as a whole. The place line is in it
// too, which is why a failure text carries the place itself.
QWidget* NowWindow::BuildAnswer()
{
    auto* box = new QWidget(this);
    box->setAccessibleName(QStringLiteral("Co platí nyní"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    symbol_ = new TattvaSymbol(box);
    tattva_ = NewLabel(box, QStringLiteral("Tatva"));
    tattvaLeft_ = NewLabel(box, QStringLiteral("Zbývá z tatvy"));
    bar_ = new TattvaBar(box);
    planetSign_ = NewLabel(box, QStringLiteral("Znamení planety"));
    planetSign_->setAlignment(Qt::AlignCenter);
    hour_ = NewLabel(box, QStringLiteral("Planetární hodina"));
    hourLeft_ = NewLabel(box, QStringLiteral("Zbývá z hodiny"));
    ruler_ = NewLabel(box, QStringLiteral("Vládce dne"));
    grid->addWidget(symbol_, 0, 0, 3, 1);
    grid->addWidget(tattva_, 0, 1);
    grid->addWidget(tattvaLeft_, 1, 1);
    grid->addWidget(bar_, 2, 1);
    grid->addWidget(planetSign_, 3, 0, 2, 1);
    grid->addWidget(hour_, 3, 1);
    grid->addWidget(hourLeft_, 4, 1);
    grid->addWidget(ruler_, 5, 0, 1, 2);
    auto* heading = new QLabel(QStringLiteral("Příští změny:"), box);
    grid->addWidget(heading, 6, 0, 1, 2);
    // The change labels take rows 7 to 11, one for each of the five in changes_; the picture in
    // row 12 and the place in row 13 must move down if the array grows.
    for (std::size_t k = 0; k < changes_.size(); ++k) {
        changes_[k] = NewLabel(box, QStringLiteral("Změna %1").arg(k + 1));
        grid->addWidget(changes_[k], 7 + int(k), 0, 1, 2);
        changes_[k]->setIndent(12);
    }
    picture_ = new DayPicture(box);
    grid->addWidget(picture_, 12, 0, 1, 2);
    place_ = NewLabel(box, QStringLiteral("Místo a almanach"));
    grid->addWidget(place_, 13, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* NowWindow::BuildChoices()
{
    auto* box = new QWidget(this);
    box->setAccessibleName(QStringLiteral("Volby"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 6, 0, 0);
    notices_ = new QComboBox(box);
    // The items stand in the order of NoticeChoice, because index and enum value are cast into
    // each other: index 2 is Hour, the new planetary hour.
    notices_->addItems({QStringLiteral("vypnuto"), QStringLiteral("nová tatva"),
                        QStringLiteral("nová planetární hodina"), QStringLiteral("obojí")});
    notices_->setAccessibleName(QStringLiteral("Upozornění"));
    notices_->setToolTip(QStringLiteral("Upozornění plochy při změně tatvy nebo planetární hodiny"));
    auto* label = new QLabel(QStringLiteral("&Upozornění:"), box);
    label->setBuddy(notices_);
    sound_ = new QCheckBox(QStringLiteral("&Zvuk"), box);
    sound_->setToolTip(QStringLiteral("Tichý zvuk k upozornění"));
    sound_->setAccessibleName(QStringLiteral("Zvuk upozornění"));
    openAtStart_ = new QCheckBox(QStringLiteral("&Otevírat při spuštění"), box);
    openAtStart_->setToolTip(QStringLiteral("Okno Nyní se otevře se spuštěním programu"));
    openAtStart_->setAccessibleName(QStringLiteral("Otevírat při spuštění"));
    tray_ = new QCheckBox(QStringLiteral("&Ikona v oblasti oznámení"), box);
    tray_->setToolTip(QStringLiteral("Symbol tatvy v oblasti oznámení; kliknutí otevře nebo skryje okno Nyní"));
    tray_->setAccessibleName(QStringLiteral("Ikona v oblasti oznámení"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(notices_, 0, 1);
    grid->addWidget(sound_, 0, 2);
    grid->addWidget(openAtStart_, 1, 0, 1, 3);
    grid->addWidget(tray_, 2, 0, 1, 3);
    // Also where there is no almanac yet: choosing a place makes one.
    changePlace_ = new QPushButton(QStringLiteral("Změnit &místo…"), box);
    changePlace_->setToolTip(QStringLiteral("Vybrat místo a rok, pro které se almanach sestaví"));
    changePlace_->setAccessibleName(QStringLiteral("Změnit místo"));
    grid->addWidget(changePlace_, 3, 0, 1, 2, Qt::AlignLeft);
    // The empty fourth column takes the spare width, so the controls stay at the left.
    grid->setColumnStretch(3, 1);
    connect(changePlace_, &QPushButton::clicked, this, [this] {
        if (onChangePlace)
            onChangePlace();
    });
    // Connected after the list is filled, since adding the first items moves the index from -1 to
    // 0. All four controls end in ChoiceChanged, which reports the whole set and not just the one
    // changed.
    connect(notices_, &QComboBox::currentIndexChanged, this, [this] { ChoiceChanged(); });
    connect(sound_, &QCheckBox::toggled, this, [this] { ChoiceChanged(); });
    connect(openAtStart_, &QCheckBox::toggled, this, [this] { ChoiceChanged(); });
    connect(tray_, &QCheckBox::toggled, this, [this] { ChoiceChanged(); });
    return box;
}

// Sizes are taken from the window's font, not from the labels', so a second run does not enlarge
// them again: from 10 points the names become 16 and the sign 30.
void NowWindow::ApplyFonts()
{
    QFont big = font();
    big.setPointSizeF(font().pointSizeF() * 1.6);
    big.setBold(true);
    tattva_->setFont(big);
    hour_->setFont(big);
    QFont signs(SymbolFontFamily());
    signs.setPointSizeF(font().pointSizeF() * 3);
    planetSign_->setFont(signs);
    symbol_->setFixedSize(64, 64);
    planetSign_->setMinimumWidth(64);
}

void NowWindow::SetChoices(const Choices& choices)
{
    // Setting the controls emits the same signals as the user's own changes; the flag makes
    // ChoiceChanged ignore them, so remembered choices are not reported back as new ones.
    settingChoices_ = true;
    notices_->setCurrentIndex(static_cast<int>(choices.notices));
    sound_->setChecked(choices.sound);
    openAtStart_->setChecked(choices.openAtStart);
    tray_->setChecked(choices.tray);
    settingChoices_ = false;
}

NowWindow::Choices NowWindow::CurrentChoices() const
{
    return {static_cast<NoticeChoice>(notices_->currentIndex()), sound_->isChecked(), openAtStart_->isChecked(),
            tray_->isChecked()};
}

void NowWindow::ChoiceChanged()
{
    if (!settingChoices_ && onChoices)
        onChoices(CurrentChoices());
}

void NowWindow::ShowAnswer(const NowAnswer& answer, const QString& place)
{
    place_->setText(place);
    const bool failed = !answer.failure.empty();
    failure_->setVisible(failed);
    answer_->setVisible(!failed);
    // A failed answer leaves the labels in the hidden box as they were, so their getters still
    // return the earlier texts.
    if (failed) {
        failure_->setText(QString::fromStdString(ToUtf8(answer.failure)) + QStringLiteral("\n\n") + place);
        platform::NoteTextsChanged(this);
        return;
    }
    symbol_->SetTattva(answer.tattva);
    // Qualified, because the member function TattvaText hides the free one.
    tattva_->setText(app::TattvaText(answer.tattva));
    tattvaLeft_->setText(QStringLiteral("zbývá %1 min (%2–%3)")
                             .arg(answer.tattvaMinutesLeft)
                             .arg(Time(answer.tattvaStart), Time(answer.tattvaEnd)));
    // Minutes passed plus minutes left give the length, but at least 24: 6 and 18 fill a quarter
    // of the bar, 5 and 10 give 5 of 24, and 20 and 10 give 20 of 30.
    bar_->SetProgress(answer.tattva, answer.tattvaMinutesIn,
                      std::max(TattvaMinutes, answer.tattvaMinutesIn + answer.tattvaMinutesLeft));
    planetSign_->setText(PlanetSymbol(answer.planet));
    hour_->setText(PlanetText(answer.planet));
    hourLeft_->setText(QStringLiteral("%1, zbývá %2 min (%3–%4)")
                           .arg(rows::HourKindText(answer.night, answer.hourNumber))
                           .arg(answer.hourMinutesLeft)
                           .arg(Time(answer.hourStart), Time(answer.hourEnd)));
    ruler_->setText(
        QStringLiteral("Vládce dne %1: %2").arg(TableDateText(answer), app::DayCaptionText(answer.rulerSentence)));
    // Labels without a change are emptied, so a shorter list leaves no old line standing; changes
    // beyond the fifth are not shown.
    for (std::size_t k = 0; k < changes_.size(); ++k)
        changes_[k]->setText(k < answer.next.size() ? ChangeText(answer.next[k]) : QString());
    picture_->SetDay(TableDayOf(answer));
    platform::NoteTextsChanged(this);
}

QString NowWindow::TattvaText() const { return tattva_->text(); }
QString NowWindow::TattvaLeftText() const { return tattvaLeft_->text(); }
QString NowWindow::HourText() const { return hour_->text(); }
QString NowWindow::HourLeftText() const { return hourLeft_->text(); }
QString NowWindow::RulerText() const { return ruler_->text(); }
QString NowWindow::PlaceText() const { return place_->text(); }
// isVisibleTo asks whether the label would show if this window were open, so the text is returned
// also while the window itself is hidden.
QString NowWindow::FailureText() const { return failure_->isVisibleTo(this) ? failure_->text() : QString(); }

// Leaves out the labels that ShowAnswer emptied, so the list is as long as the changes shown.
QStringList NowWindow::ChangeTexts() const
{
    QStringList texts;
    for (const QLabel* label : changes_)
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

// Qt sends show and hide events also when the window system restores or minimises the window, so
// onVisibility can run without the program having called show or hide.
void NowWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (onVisibility)
        onVisibility(true);
}

void NowWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (onVisibility)
        onVisibility(false);
}

void NowWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a change of this window's own font counts; the fonts that ApplyFonts sets on the labels
    // do not come back here.
    if (event->type() == QEvent::FontChange)
        ApplyFonts();
}

// Copies the plan field by field into the picture's own type, keeping the order of the starts;
// nothing is recomputed.
rows::TableDay TableDayOf(const NowAnswer& answer)
{
    const NowDayPlan& plan = answer.plan;
    rows::TableDay day;
    day.startClock = plan.startClock;
    day.length = plan.length;
    day.sunset = plan.sunset;
    day.clockChangeAt = plan.clockChangeAt;
    day.clockShift = plan.clockShift;
    for (const NowDayPlan::TattvaStart& start : plan.tattvas)
        day.tattvas.push_back({start.at, start.tattva});
    for (const NowDayPlan::HourStart& start : plan.hours)
        day.hours.push_back({start.at, start.planet, start.number, start.night});
    day.now = plan.now;
    return day;
}

}  // namespace app
