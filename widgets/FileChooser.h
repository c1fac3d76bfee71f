#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace linotron {

// One kind of file a dialog offers: its line in the filter list, «Линия Линотрона
// (*.linotron)», and its extension without the dot.
struct TFileKind {
    QString filter;
    QString suffix;
};

// Both dialogs start in the folder of the file in use, else in the folder of the file last
// opened or saved through them in this run, else in the user's documents (on Linux the
// current folder first, when a file can be written there).

// The dialogs are the system's on Windows, Qt's own elsewhere.

// Asks for an existing file of the kind in a file dialog, modal over parent, opening in
// folder (that of the file in use; empty when none). Empty when the user cancels.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, const TFileKind& kind,
                         const QString& folder);

struct TChosenFile {
    QString path; // empty when the user cancelled
    int kind = -1;
};

// Asks for a file to write in a file dialog, modal over parent, starting at suggested (the
// path of the file in use, a bare name to offer, or empty). A name that ends in none of the kinds'
// extensions gets the extension of the kind chosen in the filter list before the dialog asks
// whether to replace a file of that name; the kind is then the one the extension names.
TChosenFile ChooseFileToSave(QWidget* parent, const QString& caption, const QList<TFileKind>& kinds,
                             const QString& suggested);

} // namespace linotron
