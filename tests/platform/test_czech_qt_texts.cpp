// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own dialogs in Czech: the file dialog's labels and buttons, the
// print and preview dialogs' texts and the standard buttons, from Qt's
// translations while the program runs; English, and one line saying why,
// where the translations are missing.

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/CzechQtTexts.h"

namespace {

// What a save dialog shows, made as the table window's "Uložit jako…" makes
// it but with Qt's own widgets, so that every platform shows the same.
struct SaveDialogTexts {
    QString fileNameLabel;
    QString acceptButton;
    QString cancelButton;
};

SaveDialogTexts SaveDialog()
{
    QFileDialog dialog(nullptr, QStringLiteral("Uložit tabulku"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (label == nullptr || buttons == nullptr)
        return {};
    return {label->text(), buttons->button(QDialogButtonBox::Save)->text(),
            buttons->button(QDialogButtonBox::Cancel)->text()};
}

}  // namespace

class TestCzechQtTexts : public QObject {
    Q_OBJECT

private slots:
    void dialogsSpeakCzech()
    {
        const QString folder = platform::CzechQtTexts::SystemFolder();
        if (!QFile::exists(folder + QStringLiteral("/qtbase_cs.qm")))
            QFAIL(qPrintable(folder + QStringLiteral("/qtbase_cs.qm missing: install qt6-translations-l10n")));
        {
            const platform::CzechQtTexts texts(folder);
            QCOMPARE(texts.Problem(), QString());
            const SaveDialogTexts shown = SaveDialog();
            QCOMPARE(shown.fileNameLabel, QStringLiteral("Název &souboru:"));
            QCOMPARE(shown.acceptButton, QStringLiteral("&Uložit"));
            QCOMPARE(shown.cancelButton, QStringLiteral("Zrušit"));
            // The print and preview dialogs (src/print/) are on the same
            // translations.
            QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
                     QStringLiteral("Náhled tisku"));
            QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Tisk"));
        }
        // Gone with the object.
        QCOMPARE(SaveDialog().fileNameLabel, QStringLiteral("File &name:"));
    }

    void missingTranslationsSaidOnce()
    {
        QTemporaryDir empty;
        const platform::CzechQtTexts texts(empty.path());
        QCOMPARE(texts.Problem(), QStringLiteral("Ombrava: české texty Qt nelze načíst (%1/qtbase_cs.qm), dialogy Qt "
                                                 "budou anglicky; je nainstalován balíček qt6-translations-l10n?")
                                      .arg(empty.path()));
        QVERIFY(!texts.Problem().contains(QLatin1Char('\n')));
        const SaveDialogTexts shown = SaveDialog();
        QCOMPARE(shown.fileNameLabel, QStringLiteral("File &name:"));
        QCOMPARE(shown.cancelButton, QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestCzechQtTexts)
#include "test_czech_qt_texts.moc"
