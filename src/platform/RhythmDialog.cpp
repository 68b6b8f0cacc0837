#include "platform/RhythmDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "text/Services.h"

namespace platform {

namespace {

QSpinBox* SecondsBox(QWidget* parent, int min, int value, const QString& hint)
{
    auto* box = new QSpinBox(parent);
    box->setRange(min, 99);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" s"));
    box->setToolTip(hint);
    box->setMinimumWidth(110);
    return box;
}

}  // namespace

bool AskRhythm(RhythmSeconds& rhythm)
{
    if (const auto& asker = CurrentServices().rhythmAsker) {
        RhythmSeconds answer = rhythm;
        if (!asker(answer.inhale, answer.hold, answer.exhale))
            return false;
        rhythm = answer;
        return true;
    }
    return ShowRhythmDialog(rhythm);
}

bool ShowRhythmDialog(RhythmSeconds& rhythm, QWidget* parent)
{
    QDialog dialog(parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Vlastní rytmus"));
    {
        // The breathing page's look: purple face, yellow text, bold serif.
        QPalette pal = dialog.palette();
        pal.setColor(QPalette::Window, QColor(128, 0, 128));
        pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
        dialog.setPalette(pal);
        dialog.setAutoFillBackground(true);
        QFont f(QStringLiteral("MS Serif"));
        f.setPixelSize(13);
        f.setBold(true);
        dialog.setFont(f);
    }

    auto* inhale = SecondsBox(&dialog, 1, rhythm.inhale, QStringLiteral("Délka nádechu v sekundách"));
    auto* hold = SecondsBox(&dialog, 0, rhythm.hold, QStringLiteral("Délka zádrže v sekundách; 0 = bez zádrže"));
    hold->setSpecialValueText(QStringLiteral("bez zádrže"));
    auto* exhale = SecondsBox(&dialog, 1, rhythm.exhale, QStringLiteral("Délka výdechu v sekundách"));
    for (QSpinBox* box : {inhale, hold, exhale}) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        box->setPalette(pal);
    }

    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Nádech:"), inhale);
    form->addRow(QStringLiteral("&Zádrž:"), hold);
    form->addRow(QStringLiteral("&Výdech:"), exhale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    for (QPushButton* b : {buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel)}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(pal);
    }
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    inhale->setFocus();
    inhale->selectAll();

    if (dialog.exec() != QDialog::Accepted)
        return false;
    rhythm = {inhale->value(), hold->value(), exhale->value()};
    return true;
}

}  // namespace platform
