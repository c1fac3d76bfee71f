#pragma once

#include "files/LineFile.h"
#include "widgets/Dialogs.h"

#include <QString>

class QWidget;

namespace linotron {

// The main window as its line file sees it.
class ILineView {
public:
    virtual ~ILineView() = default;
    // The texts and enabled sections the window shows now.
    virtual TLine CurrentLine() const = 0;
    // Sets the window as at start-up (results, total, report button, the numeric state),
    // then shows the line's texts and enabled sections.
    virtual void ShowLine(const TLine& line) = 0;
    virtual void ShowCaption(const QString& caption) = 0;
};

// The line file in use in the main window, if any: opening, saving, the caption and the
// question before unsaved changes are lost. Without a file in use it never touches the
// caption and never asks. Errors (a refused file, a failed save) are thrown for the
// handler's guard to show; the window and the file in use are then as they were.
class TLineDocument {
public:
    TLineDocument(ILineView& view, QWidget& window, IDialogs& dialogs, char decimalSeparator);

    bool InUse() const { return !path_.isEmpty(); }
    // A file is in use and the window no longer shows the texts and the norm it holds (a
    // section unlocked since is no change).
    bool Modified() const;
    const QString& Path() const { return path_; }

    // «Новая линия»: the unsaved-changes question, then the window as at start-up and no
    // file in use.
    void New();
    // «Открыть…»: the unsaved-changes question, the file dialog, then the file.
    void OpenChosen();
    // A file named on the command line or dropped on the window: the question, then the file.
    void Open(const QString& path);
    // «Сохранить»: into the file in use, or as «Сохранить как…» without one. Asks first
    // whether to replace the file in use when another program changed it since it was opened
    // or saved here (a file deleted since is saved again without a question). False when the
    // user cancelled the dialog or the question.
    bool Save();
    // «Сохранить как…». False when the user cancelled the dialog.
    bool SaveAs();
    // Before the window closes: true when it may (nothing unsaved, or the user answered
    // «Сохранить» and the save succeeded, or «Не сохранять»).
    bool MayClose() { return MayDiscardChanges(); }
    // After any change in the window: the caption follows the "unsaved" state.
    void Refresh();

private:
    bool MayDiscardChanges();
    bool ChangedOnDisk() const;
    void Load(const QString& path);
    void Write(const QString& path);
    QString Caption() const;
    QString FileName() const;

    ILineView& view_;
    QWidget& window_;
    IDialogs& dialogs_;
    const char decimalSeparator_;
    QString path_;
    TLine saved_;
    QByteArray onDisk_; // the file's bytes as opened or saved here
};

} // namespace linotron
