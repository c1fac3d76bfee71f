#include "report/Unit4.h"

#include "files/AtomicSave.h"
#include "report/DropFigure.h"
#include "report/ReportPrinter.h"
#include "report/ReportSaver.h"
#include "widgets/FileChooser.h"
#include "widgets/FormLook.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>

namespace linotron {

namespace {

// The one job title every printout of the report carries.
const char* const kPrintJobTitle = "Печать RichEdit1";

// The figure's size on the page: the width of an A4 page's text between 20 mm margins.
constexpr QSizeF kFigureSizeMm(170, 100);
// Where the document keeps the figure's image.
const char* const kFigureName = "linotron:drop-figure";

// What «Сохранить…» offers, by TReportFormat.
QList<TFileKind> ReportFileKinds() {
    return {{QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf")},
            {QStringLiteral("Текст OpenDocument (*.odt)"), QStringLiteral("odt")},
            {QStringLiteral("Текст UTF-8 (*.txt)"), QStringLiteral("txt")}};
}

} // namespace

TForm2::TForm2(IDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Отчёт"));
    setFont(FormFont(11));
    setFixedSize(642, 357);
    CreateControls();
}

void TForm2::CreateControls() {
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(8, 8, 625, 281);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons rather than typing a tab character.
    RichEdit1->setTabChangesFocus(true);
    // Pasted text arrives as plain text in the view's own formatting.
    RichEdit1->setAcceptRichText(false);

    Button1 = new QPushButton(QStringLiteral("Печать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(224, 312, 97, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    Button2 = new QPushButton(QStringLiteral("Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(336, 312, 97, 25);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);

    Button3 = new QPushButton(QStringLiteral("Сохранить…"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(448, 312, 97, 25);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);

    writer_ = RichEdit1->textCursor();

    // Esc closes the window as it closes every dialog, wherever the focus is in it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TForm2::Button2Click);

    setTabOrder(RichEdit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
}

void TForm2::Show() {
    ShowCentredInFront(*this);
}

void TForm2::Clear() {
    RichEdit1->clear();
    RichEdit1->setAlignment(Qt::AlignLeft);
    writer_ = RichEdit1->textCursor();
    ComposedSoFar();
}

void TForm2::SetFontSize(int points) {
    // The whole content, and what is typed or added after it, takes the size.
    QFont font = RichEdit1->document()->defaultFont();
    font.setPointSize(points);
    RichEdit1->document()->setDefaultFont(font);
    QTextCharFormat size;
    size.setFontPointSize(points);
    QTextCursor all(RichEdit1->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(size);
    RichEdit1->mergeCurrentCharFormat(size);
    writer_.mergeCharFormat(size);
    ComposedSoFar();
}

void TForm2::SetAlignment(TAlignment alignment) {
    // Through the cursor rather than QTextEdit::setAlignment, which lays the whole document
    // out again on every call; the layout follows the changed paragraph by itself.
    QTextBlockFormat format;
    format.setAlignment(alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    writer_.mergeBlockFormat(format);
    ComposedSoFar();
}

void TForm2::AddLine(const std::string& text) {
    writer_.movePosition(QTextCursor::End);
    // One edit, so that the line is laid out once rather than after each of the two steps.
    writer_.beginEditBlock();
    writer_.insertText(QString::fromStdString(text));
    // The new paragraph inherits the alignment and character format in force.
    writer_.insertBlock();
    writer_.endEditBlock();
    // The view's cursor, and with it what the view shows, at the report's first line.
    RichEdit1->setTextCursor(QTextCursor(RichEdit1->document()));
    ComposedSoFar();
}

void TForm2::SetFooterName(const std::string& object) {
    // Kept as the document's title, which goes with every copy printing and saving make of it
    // (and which Clear empties).
    RichEdit1->setDocumentTitle(QString::fromStdString(object));
}

void TForm2::AddTable(const TReportTable& table) {
    writer_.movePosition(QTextCursor::End);
    writer_.beginEditBlock();
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    const int columns = static_cast<int>(table.header.size());
    QTextTable* grid =
        writer_.insertTable(static_cast<int>(table.rows.size()) + 1, columns, format);
    auto fill = [grid](int row, const std::vector<std::string>& cells) {
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            grid->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QString::fromStdString(cells[column]));
    };
    fill(0, table.header);
    for (int row = 0; row < static_cast<int>(table.rows.size()); ++row)
        fill(row + 1, table.rows[row]);
    writer_.movePosition(QTextCursor::End);
    writer_.endEditBlock();
    RichEdit1->setTextCursor(QTextCursor(RichEdit1->document()));
    ComposedSoFar();
}

void TForm2::AddFigure(const TReportFigure& figure) {
    // Drawn at the screen's resolution, the size it takes on the page kept in the format.
    const int dpi = logicalDpiX();
    const QImage image = RenderDropFigure({figure.profile, figure.caption}, kFigureSizeMm, dpi,
                                          figure.decimalSeparator);
    if (image.isNull())
        return;
    const QUrl name(QString::fromUtf8(kFigureName));
    RichEdit1->document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    QStringList points;
    for (const std::string& line :
         DropFigureTextLines({figure.profile, figure.caption}, figure.decimalSeparator))
        points << QString::fromStdString(line);
    format.setProperty(kFigureTextProperty, points.join(u'\n'));
    // For printing and the PDF, which draw it again at their own resolution.
    format.setProperty(kFigureProperty,
                       QVariant::fromValue(TFigureOnPage{{figure.profile, figure.caption},
                                                         kFigureSizeMm,
                                                         figure.decimalSeparator}));
    writer_.movePosition(QTextCursor::End);
    writer_.beginEditBlock();
    writer_.insertBlock();
    writer_.insertImage(format);
    writer_.insertBlock();
    writer_.endEditBlock();
    RichEdit1->setTextCursor(QTextCursor(RichEdit1->document()));
    ComposedSoFar();
}

void TForm2::ComposedSoFar() {
    // The report as composed is where the user's undo starts: Ctrl+Z takes back the user's
    // edits, never the report's own lines.
    RichEdit1->document()->clearUndoRedoStacks();
}

void TForm2::Button1Click() {
    RunGuarded(dialogs_, this, [this] {
        PrintDocument(this, *RichEdit1->document(), QString::fromUtf8(kPrintJobTitle));
    });
}

void TForm2::Button2Click() {
    close();
}

QString TForm2::SuggestedFile() const {
    const QString lineFile = lineFile_ ? lineFile_() : QString();
    if (!lastSaved_.isEmpty() && savedFor_ == lineFile)
        return lastSaved_;
    if (lineFile.isEmpty())
        return QStringLiteral("Отчёт");
    // Beside the line, under its name; the dialog adds the extension of the format chosen.
    const QFileInfo line(lineFile);
    return line.absoluteDir().filePath(line.completeBaseName());
}

void TForm2::Button3Click() {
    RunGuarded(dialogs_, this, [this] {
        const QString lineFile = lineFile_ ? lineFile_() : QString();
        const TChosenFile chosen = ChooseFileToSave(this, QStringLiteral("Сохранить отчёт"),
                                                    ReportFileKinds(), SuggestedFile());
        if (chosen.path.isEmpty())
            return;
        // The report as it stands in the view, the user's edits included.
        SaveAtomically(chosen.path, ReportFileBytes(*RichEdit1->document(),
                                                    static_cast<TReportFormat>(chosen.kind)));
        lastSaved_ = chosen.path;
        savedFor_ = lineFile;
    });
}

} // namespace linotron
