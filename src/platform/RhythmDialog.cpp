// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RhythmDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "platform/Controls.h"

namespace platform {

namespace {

class Cancelling : public RhythmAsker {
public:
    bool Ask(Rhythm&) override { return false; }
};

RhythmAsker& CancellingAsker()
{
    static Cancelling cancelling;
    return cancelling;
}

struct Field {
    const char* label;
    const char* name;  // in the refusing line: "<name> musí trvat 1 až 99 s"
    const char* hint;
    int min, max;
};

// The boxes take any three digits, so that a wrong number stays as typed and
// is refused by name instead of being turned back.
constexpr int kTypedMax = 999;

const std::array<Field, 4> kFields = {{
    {"&Nádech:", "Nádech", "Délka nádechu v sekundách (1 až 99)", Rhythm::kMinBreath, Rhythm::kMaxBreath},
    {"&Zádrž:", "Zádrž", "Délka zádrže po nádechu v sekundách (0 až 99); 0 = bez zádrže", Rhythm::kMinHold,
     Rhythm::kMaxHold},
    {"&Výdech:", "Výdech", "Délka výdechu v sekundách (1 až 99)", Rhythm::kMinBreath, Rhythm::kMaxBreath},
    {"Zádrž po vý&dechu:", "Zádrž po výdechu", "Délka zádrže po výdechu v sekundách (0 až 99); 0 = bez zádrže",
     Rhythm::kMinHold, Rhythm::kMaxHold},
}};

QSpinBox* SecondsBox(QWidget* parent, const Field& field, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, kTypedMax);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" s"));
    box->setToolTip(QString::fromUtf8(field.hint));
    box->setAccessibleName(QString::fromUtf8(field.name));
    box->setMinimumWidth(110);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (field.min == 0)
        box->setSpecialValueText(QStringLiteral("bez zádrže"));
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    // The arrows: Fusion draws them in these, yellow from the dialog otherwise.
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(pal);
    return box;
}

// The breathing page's look: purple face, yellow text, bold serif.
void PageLook(QDialog& dialog)
{
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, QColor(128, 0, 128));
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    dialog.setPalette(pal);
    dialog.setAutoFillBackground(true);
    dialog.setFont(ControlFont());
}

}  // namespace

bool AskRhythm(Rhythm& rhythm)
{
    Rhythm answer = rhythm;
    if (!(*RhythmAskerSlot()).Ask(answer))
        return false;
    rhythm = answer;
    return true;
}

seam::Slot<RhythmAsker>& RhythmAskerSlot()
{
    static seam::Slot<RhythmAsker> slot(&CancellingAsker);
    return slot;
}

bool DialogAsker::Ask(Rhythm& rhythm) { return ShowRhythmDialog(rhythm); }

RhythmDialog::RhythmDialog(const Rhythm& rhythm, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vlastní rytmus"));
    // Wide enough for the whole title beside the title bar's buttons.
    setMinimumWidth(340);
    PageLook(*this);
    auto* form = new QFormLayout(this);
    const std::array<int, 4> values = {rhythm.inhale, rhythm.hold, rhythm.exhale, rhythm.rest};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        boxes_[i] = SecondsBox(this, kFields[i], values[i]);
        boxes_[i]->installEventFilter(this);
        form->addRow(QString::fromUtf8(kFields[i].label), boxes_[i]);
        connect(boxes_[i], &QSpinBox::textChanged, this, &RhythmDialog::ShowProblem);
    }
    problem_ = new QLabel(this);
    problem_->setAccessibleName(QStringLiteral("Chyba zadání"));
    problem_->setWordWrap(true);
    form->addRow(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    // Black text while enabled; a refused number greys OK out as usual.
    for (QPushButton* b : {ok_, buttons->button(QDialogButtonBox::Cancel)}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
        b->setPalette(pal);
    }
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowProblem();
    boxes_[0]->setFocus();
    boxes_[0]->selectAll();
}

Rhythm RhythmDialog::Value() const
{
    return {boxes_[0]->value(), boxes_[1]->value(), boxes_[2]->value(), boxes_[3]->value()};
}

QString RhythmDialog::Problem() const
{
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field& f = kFields[i];
        const QString typed = boxes_[i]->cleanText().trimmed();
        bool number = false;
        const int value = typed.toInt(&number);
        const bool special = f.min == 0 && boxes_[i]->text() == boxes_[i]->specialValueText();
        if (!special && (!number || value < f.min || value > f.max))
            return QStringLiteral("%1 musí trvat %2 až %3 s").arg(QString::fromUtf8(f.name)).arg(f.min).arg(f.max);
    }
    return {};
}

void RhythmDialog::ShowProblem()
{
    const QString problem = Problem();
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    ok_->setEnabled(problem.isEmpty());
}

void RhythmDialog::accept()
{
    ShowProblem();
    if (Problem().isEmpty())
        QDialog::accept();
}

// Enter in a box with a wrong or empty number would make the box turn it back
// before the dialog sees the key: the key stops here, and the line says why.
bool RhythmDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving an emptied box would turn it back to its last number the same way.
    if (event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QSpinBox*>(watched);
        if (box && box->cleanText().trimmed().isEmpty() && box->text() != box->specialValueText()) {
            ShowProblem();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Problem().isEmpty()) {
            ShowProblem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowRhythmDialog(Rhythm& rhythm, QWidget* parent)
{
    RhythmDialog dialog(rhythm, parent ? parent : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    rhythm = dialog.Value();
    return true;
}

}  // namespace platform
