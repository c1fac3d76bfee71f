#include "ui/LineDocument.h"

#include "files/AtomicSave.h"
#include "widgets/CoreText.h"
#include "widgets/FileChooser.h"

#include <QDir>
#include <QFileInfo>

namespace linotron {

namespace {

TFileKind LineFileKind() {
    return {QStringLiteral("Линия Линотрона (*.linotron)"), QStringLiteral("linotron")};
}

// What the file holds as the user typed and chose it: the texts and the line's settings (whose
// == counts the capacity conditions only while the check is on, as the file keeps them).
// Which sections are unlocked is written too, but unlocking is no edit: the pointer does it
// in passing.
bool SameTypedContent(const TLine& a, const TLine& b) {
    if (a.settings != b.settings)
        return false;
    for (int s = 0; s < kSectionCount; ++s)
        if (a.sections.at(s).texts != b.sections.at(s).texts)
            return false;
    return true;
}

} // namespace

TLineDocument::TLineDocument(ILineView& view, QWidget& window, IDialogs& dialogs,
                             char decimalSeparator)
    : view_(view), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator) {}

bool TLineDocument::Modified() const {
    return InUse() && !SameTypedContent(view_.CurrentLine(), saved_);
}

void TLineDocument::OpenChosen() {
    if (!MayDiscardChanges())
        return;
    const QString folder = InUse() ? QFileInfo(path_).absolutePath() : QString();
    const QString path =
        ChooseFileToOpen(&window_, QStringLiteral("Открыть линию"), LineFileKind(), folder);
    if (!path.isEmpty())
        Load(path);
}

void TLineDocument::New() {
    if (!MayDiscardChanges())
        return;
    view_.ShowLine(StartLine());
    path_.clear();
    saved_ = TLine();
    onDisk_.clear();
    view_.ShowCaption(ApplicationTitle());
}

void TLineDocument::Open(const QString& path) {
    if (MayDiscardChanges())
        Load(path);
}

bool TLineDocument::Save() {
    if (!InUse())
        return SaveAs();
    if (ChangedOnDisk()) {
        const QString question = QStringLiteral("Файл «") + MessageQuote(FileName()) +
                                 QStringLiteral("» изменён другой программой. Заменить его?");
        if (!dialogs_.AskToReplace(&window_, question))
            return false;
    }
    Write(path_);
    return true;
}

bool TLineDocument::SaveAs() {
    const TChosenFile chosen =
        ChooseFileToSave(&window_, QStringLiteral("Сохранить линию"), {LineFileKind()}, path_);
    if (chosen.path.isEmpty())
        return false;
    Write(chosen.path);
    return true;
}

void TLineDocument::Refresh() {
    if (InUse())
        view_.ShowCaption(Caption());
}

bool TLineDocument::MayDiscardChanges() {
    if (!Modified())
        return true;
    const QString question =
        QStringLiteral("Сохранить изменения в «") + MessageQuote(FileName()) + QStringLiteral("»?");
    switch (dialogs_.AskToSave(&window_, question)) {
    case saSave:
        return Save();
    case saDiscard:
        return true;
    case saCancel:
        break;
    }
    return false;
}

// Another program changed the file in use: it no longer holds the bytes it held when it was
// opened or last saved here (a file touched but not changed is no change). A file deleted
// since is not: the save only puts it back. One that can no longer be read is.
bool TLineDocument::ChangedOnDisk() const {
    if (!QFileInfo::exists(path_))
        return false;
    try {
        return ReadRegularFile(path_, onDisk_.size() + 1) != onDisk_;
    } catch (const ELineFileError&) {
        return true;
    }
}

void TLineDocument::Load(const QString& path) {
    // Read whole and checked before anything in the window changes: a refusal leaves it as
    // it was.
    QByteArray bytes;
    const TLine line = ReadLineFile(path, decimalSeparator_, &bytes);
    view_.ShowLine(line);
    path_ = QFileInfo(path).absoluteFilePath();
    saved_ = line;
    onDisk_ = bytes;
    Refresh();
}

void TLineDocument::Write(const QString& path) {
    const TLine line = view_.CurrentLine();
    const QByteArray bytes = WriteLineFile(line, decimalSeparator_);
    SaveAtomically(path, bytes);
    path_ = QFileInfo(path).absoluteFilePath();
    saved_ = line;
    onDisk_ = bytes;
    Refresh();
}

QString TLineDocument::Caption() const {
    return (Modified() ? QStringLiteral("*") : QString()) + FileName() + QStringLiteral(" — ") +
           ApplicationTitle();
}

QString TLineDocument::FileName() const {
    return QFileInfo(path_).fileName();
}

} // namespace linotron
