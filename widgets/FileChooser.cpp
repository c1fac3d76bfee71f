#include "widgets/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QStandardPaths>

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

// The folder of the file last opened or saved through a dialog in this run.
QString& LastFolder() {
    static QString folder;
    return folder;
}

// Where a dialog starts when no file is in use: the folder last used in this run, else the
// user's documents. On Linux a program started from a shell keeps to the folder it was started
// in, as long as a file can be written there; on Windows that folder is mostly the program's
// own (a start menu shortcut starts it there), where a user may not write.
QString StartFolder() {
    if (!LastFolder().isEmpty())
        return LastFolder();
#ifndef Q_OS_WIN
    if (QFileInfo(QDir::currentPath()).isWritable())
        return QDir::currentPath();
#endif
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void Remember(const QString& path) {
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
}

// Tells a file's kind and icon by its name alone. Qt's own provider reads a file's first bytes
// for them, in the window's thread as a name is typed: a link to a file of the kernel's that
// waits on a read (/proc/kmsg) would keep the window waiting for ever.
class TNameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return info.isFile() ? QIcon::fromTheme(KindByName(info).iconName())
                             : QFileIconProvider::icon(info);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = KindByName(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    static QMimeType KindByName(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

// One for every dialog, never deleted: a dialog's file system model may still ask it while
// the dialog is torn down.
QAbstractFileIconProvider* NameOnlyIconProvider() {
    static auto* const provider = new TNameOnlyIconProvider;
    return provider;
}

// On Windows the system's own dialog, as Windows users expect it (Documents, Desktop, recent
// places); it adds the extension of the chosen type to a name without one before it asks about
// replacing a file. Elsewhere Qt's own dialog: the desktops' differ from one another, and Qt's
// is the one the tests drive through its widgets (as on a platform without native dialogs,
// such as the offscreen one the tests run on under Wine too).
class TFileDialog : public QFileDialog {
public:
    TFileDialog(QWidget* parent, const QString& caption, const QList<TFileKind>& kinds)
        : QFileDialog(parent, caption), kinds_(kinds) {
#ifndef Q_OS_WIN
        setOption(QFileDialog::DontUseNativeDialog);
#endif
        setIconProvider(NameOnlyIconProvider()); // for Qt's own dialog, wherever it is used
        setNameFilters(Filters(kinds));
    }

    int ChosenKind() const {
        return static_cast<int>(Filters(kinds_).indexOf(selectedNameFilter()));
    }

    void accept() override {
        // The extension goes on before Qt's dialog checks whether the file exists, so that
        // the question about replacing a file is asked about the file that will be written.
        // A name with a dot of its own ("Линия 2.5") still gets one. (The system's dialog has
        // asked already, about the name with its type's extension, when it ends here.)
        const QStringList files = selectedFiles();
        if (NameField() != nullptr && acceptMode() == QFileDialog::AcceptSave &&
            files.size() == 1 && !QFileInfo(files.first()).isDir() &&
            KindOfFile(kinds_, files.first()) < 0 && ChosenKind() >= 0)
            SelectFile(files.first() + u'.' + kinds_.at(ChosenKind()).suffix);
        QFileDialog::accept();
    }

private:
    // The name field of Qt's own dialog; none in the system's.
    QLineEdit* NameField() const {
        return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }

    // Puts the path into the name field. Qt 6.4's selectFile() moves to the path's folder but
    // leaves the field alone while it has the focus, which it has when Enter was pressed in it.
    void SelectFile(const QString& path) {
        selectFile(path);
        if (QLineEdit* name = NameField())
            name->setText(QFileInfo(path).fileName());
    }

    QList<TFileKind> kinds_;
};

} // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const TFileKind& kind,
                         const QString& folder) {
    TFileDialog dialog(parent, caption, {kind});
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(folder.isEmpty() ? StartFolder() : folder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QString path = dialog.selectedFiles().value(0);
    Remember(path);
    return path;
}

TChosenFile ChooseFileToSave(QWidget* parent, const QString& caption, const QList<TFileKind>& kinds,
                             const QString& suggested) {
    TFileDialog dialog(parent, caption, kinds);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A suggested path names its folder; a bare name goes into the start folder.
    if (QFileInfo(suggested).isRelative())
        dialog.setDirectory(StartFolder());
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
        if (const int kind = KindOfFile(kinds, suggested); kind >= 0)
            dialog.selectNameFilter(kinds.at(kind).filter);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    TChosenFile chosen;
    chosen.path = dialog.selectedFiles().value(0);
    Remember(chosen.path);
    chosen.kind = KindOfFile(kinds, chosen.path);
    if (chosen.kind < 0)
        chosen.kind = dialog.ChosenKind();
    return chosen;
}

} // namespace linotron
