#include "FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace linotron {

namespace {

QStringList Filters(const QList<TFileKind>& kinds) {
    QStringList filters;
    for (const TFileKind& kind : kinds)
        filters << kind.filter;
    return filters;
}

// The kind whose extension the path ends in (any case), -1 for none.
int KindOfFile(const QList<TFileKind>& kinds, const QString& path) {
    for (qsizetype i = 0; i < kinds.size(); ++i)
        if (path.endsWith(u'.' + kinds.at(i).suffix, Qt::CaseInsensitive))
            return static_cast<int>(i);
    return -1;
}

// Qt's own dialog rather than the desktop's: it looks and behaves the same on every platform,
// and it is the dialog the tests drive through its widgets.
class TFileDialog : public QFileDialog {
public:
    TFileDialog(QWidget* parent, const QString& caption, const QList<TFileKind>& kinds)
        : QFileDialog(parent, caption), kinds_(kinds) {
        setOption(QFileDialog::DontUseNativeDialog);
        setNameFilters(Filters(kinds));
    }

    int ChosenKind() const {
        return static_cast<int>(Filters(kinds_).indexOf(selectedNameFilter()));
    }

    void accept() override {
        // The extension goes on before Qt's dialog checks whether the file exists, so that
        // the question about replacing a file is asked about the file that will be written.
        // A name with a dot of its own ("Линия 2.5") still gets one.
        const QStringList files = selectedFiles();
        if (acceptMode() == QFileDialog::AcceptSave && files.size() == 1 &&
            !QFileInfo(files.first()).isDir() && KindOfFile(kinds_, files.first()) < 0 &&
            ChosenKind() >= 0)
            selectFile(files.first() + u'.' + kinds_.at(ChosenKind()).suffix);
        QFileDialog::accept();
    }

private:
    QList<TFileKind> kinds_;
};

} // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const TFileKind& kind,
                         const QString& folder) {
    TFileDialog dialog(parent, caption, {kind});
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

TChosenFile ChooseFileToSave(QWidget* parent, const QString& caption, const QList<TFileKind>& kinds,
                             const QString& suggested) {
    TFileDialog dialog(parent, caption, kinds);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
        if (const int kind = KindOfFile(kinds, suggested); kind >= 0)
            dialog.selectNameFilter(kinds.at(kind).filter);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    TChosenFile chosen;
    chosen.path = dialog.selectedFiles().value(0);
    chosen.kind = KindOfFile(kinds, chosen.path);
    if (chosen.kind < 0)
        chosen.kind = dialog.ChosenKind();
    return chosen;
}

} // namespace linotron
