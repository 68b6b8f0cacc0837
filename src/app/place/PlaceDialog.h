// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "Místo" dialog: the user's place found by name or typed as coordinates,
// a preview of its sun and summer time, and "Použít", which makes the
// almanac and puts it into both places the program reads it from.

#include <QDialog>
#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "almanac/AlmanacFiles.h"
#include "almanac/AlmanacMaker.h"
#include "platform/Place.h"
#include "text/Seam.h"
#include "zones/Cities.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// Opens the dialog, modal, over `parent` (nullptr: a window of its own).
void OpenPlaceDialog(QWidget* parent);

// Makes the almanac of `place` and installs it as "Použít" does: s.dat in the
// working folder and c:\dech\s.dat, both or neither, each old one kept as
// s.dat.bak; then remembers the place and tells the windows. On failure one
// Czech message box, and nothing changed. True when installed.
bool InstallPlace(const platform::Place& place);

// Announces a newly installed almanac, or a changed choice of the place, to
// the windows that show them. The program's one is main's (SystemSeams):
// the windows connect to the one in use when they are made, the dialog
// tells the one in use. Until main installs its own, a stand-in of the
// process is in use (a test, a command).
class PlaceEvents : public QObject {
    Q_OBJECT

signals:
    void placeChanged();
};

seam::Slot<PlaceEvents>& PlaceEventsSlot();
PlaceEvents& CurrentPlaceEvents();

// Puts `events` in use for the guard's lifetime.
class ScopedPlaceEvents : public seam::Scoped<PlaceEvents> {
public:
    explicit ScopedPlaceEvents(PlaceEvents& events) : Scoped(PlaceEventsSlot(), events) {}
};

// The rename that puts each copy of the almanac in place is a seam of the
// almanac layer: CurrentAlmanacRename() and ScopedAlmanacRename
// (almanac/AlmanacFiles.h).

// Made by OpenPlaceDialog and by `--place`'s command.
class PlaceDialog : public QDialog {
    Q_OBJECT

public:
    // The lines the user types into.
    enum class Line { Search, Name, Latitude, Longitude };
    // What the dialog's buttons do.
    enum class Action { Apply, Close, RestoreSample };

    explicit PlaceDialog(QWidget* parent = nullptr);

    // The place the fields describe; `ok` false while one is missing or wrong
    // (`problem` then says which, in Czech).
    platform::Place EnteredPlace(bool* ok, QString* problem = nullptr) const;
    // "Použít": installs the entered place; closes the dialog when done.
    void Apply();
    // "Obnovit ukázku": puts the kept sample (s.dat.ukazka) back into both
    // copies and forgets the chosen place; closes the dialog when done.
    void RestoreSample();

    // What the preview says, for tests and the screen reader.
    QString PreviewText() const;
    // The controls, for a test that types and clicks as the user would.
    QLineEdit& Field(Line line) const;
    QListWidget& Results() const { return *results_; }
    QComboBox& ZoneField() const { return *zone_; }
    QSpinBox& YearField() const { return *year_; }
    QCheckBox& SummerFromPlaceBox() const { return *summerFromPlace_; }
    QPushButton& Button(Action action) const;

private:
    void BuildFields();
    void LayOut();
    // The fields' texts.
    struct Entry {
        QString name, latitude, longitude, zone;
    };
    void ShowResults(const QString& text);
    // The fields take the city of the highlighted row; with none, they
    // return to what they held before a city filled them.
    void FollowHighlight(int row);
    void Fill(const Entry& entry);
    void SchedulePreview();
    void UpdatePreview();
    // Shows "Letní čas podle místa" ticked or not, without remembering it
    // and without a word to the windows ("Použít" does both).
    void ShowSummerFromPlace(bool on);

    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QComboBox* zone_ = nullptr;
    QSpinBox* year_ = nullptr;
    QCheckBox* summerFromPlace_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* restoreSample_ = nullptr;
    std::vector<zones::City> found_;
    std::optional<Entry> own_;  // the fields as they were before a found city filled them
    bool previewDue_ = false;
    bool summerChosen_ = false;  // the user ticked or unticked "Letní čas podle místa" here
};
