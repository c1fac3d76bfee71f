// «Сохранить…» of the report window, in a real Qt event loop with Qt's real file dialog and
// the real message boxes driven through their widgets: the report as it stands in the view
// saved as PDF (read back with pdftotext and pdfinfo), as OpenDocument text (its
// content.xml read back with unzip) and as plain text (byte for byte), the format chosen by
// the filter or the extension, and a failed save that leaves the old file as it was.
#include "report/Unit4.h"
#include "tests/support/FailingDevice.h"
#include "tests/support/Fifo.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ReadBack.h"
#include "tests/support/ReportScenes.h"
#include "tests/support/ScriptedMainFormView.h"
#include "tests/support/SmallFileSystem.h"
#include "widgets/Dialogs.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QString kPdf = "Документ PDF (*.pdf)";
const QString kOdf = "Текст OpenDocument (*.odt)";
const QString kText = "Текст UTF-8 (*.txt)";

struct TParagraph {
    QString text;
    QString align; // the fo:text-align of its style, "" when none
    bool operator==(const TParagraph&) const = default;
};

// The paragraphs of an OpenDocument text as a reader of the format sees them in its
// content.xml: the text with the format's rules for blanks (runs collapse to one, those at
// the start of a paragraph are dropped, the space elements count as written), and the
// alignment of each paragraph's automatic style.
QList<TParagraph> OdfParagraphs(const QString& path) {
    QXmlStreamReader xml(Output("unzip", {"-p", path, "content.xml"}));
    QHash<QString, QString> alignOfStyle;
    QString style;
    QList<TParagraph> paragraphs;
    int depth = 0;            // inside a text:p
    bool collapsible = false; // a blank here would be dropped
    while (!xml.atEnd()) {
        xml.readNext();
        const auto attribute = [&xml](const char* name) {
            return xml.attributes().value(QString::fromLatin1(name)).toString();
        };
        if (xml.isStartElement()) {
            const QString name = xml.qualifiedName().toString();
            if (name == "style:style")
                style = attribute("style:name");
            else if (name == "style:paragraph-properties" && !attribute("fo:text-align").isEmpty())
                alignOfStyle[style] = attribute("fo:text-align");
            else if (name == "text:p") {
                ++depth;
                paragraphs.append({"", alignOfStyle.value(attribute("text:style-name"))});
                collapsible = true; // blanks at the start of a paragraph are dropped
            } else if (depth && name == "text:s") {
                collapsible = false;
                const QString count = attribute("text:c");
                paragraphs.last().text += QString(count.isEmpty() ? 1 : count.toInt(), ' ');
            } else if (depth && name == "text:tab") {
                paragraphs.last().text += '\t';
                collapsible = false;
            } else if (depth && name == "text:line-break") {
                paragraphs.last().text += '\n';
                collapsible = true;
            }
        } else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("text:p")) {
            --depth;
        } else if (xml.isCharacters() && depth) {
            // A run of blanks, tabs and line feeds in the text reads as one blank, or as none
            // after another such blank or at the start of the paragraph.
            for (const QChar c : xml.text()) {
                const bool blank = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                if (blank && collapsible)
                    continue;
                paragraphs.last().text += blank ? QChar(u' ') : c;
                collapsible = blank;
            }
        }
    }
    if (xml.hasError())
        paragraphs.append({"(content.xml: " + xml.errorString() + ")", ""});
    return paragraphs;
}

} // namespace

class ReportSaveTest : public QObject {
    Q_OBJECT

    TMessageBoxes boxes;
    std::unique_ptr<TForm2> form;
    QTextEdit* edit = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TModalScript> modals;

    QString Path(const QString& name) { return dir->filePath(name); }

    // The report of five sections with a remark the user typed at the end of section 1's
    // material line, and a non-breaking space.
    void ShowEditedReport() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        TypeAtTheMaterialLine(*edit, QString(" проверено") + QChar::Nbsp + "ок");
        QVERIFY(edit->toPlainText().contains("Материал кабеля  -  Медь , проверено ок\n"));
    }

    // «Сохранить…» clicked, the file dialog answered with the filter and the name.
    void SaveAs(const QString& name, const QString& filter) {
        modals->ChooseFile(Path(name), filter);
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
    }

    void ShowTableAndFigure() {
        linotron::testing::ShowTableAndFigure(*form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The figure's image in the window's document: 170 × 100 mm at the screen's resolution.
    QImage FigureInTheWindow() const {
        return edit->document()
            ->resource(QTextDocument::ImageResource, QUrl("linotron:drop-figure"))
            .value<QImage>();
    }

private slots:
    void init() {
        form = std::make_unique<TForm2>(boxes);
        edit = form->findChild<QTextEdit*>("RichEdit1");
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        modals = std::make_unique<TModalScript>();
    }
    void cleanup() {
        form.reset();
        const QStringList unexpected = modals->unexpected;
        modals.reset();
        dir.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected: " + unexpected.join('\n')));
    }

    // The table is a real table and the figure an image in the window; the text export sets
    // the table in aligned columns and gives the figure's points in the image's place.
    void theTableAndTheFigureAreInTheWindowAndTheText() {
        ShowTableAndFigure();
        bool hasTable = false;
        for (QTextFrame* frame : edit->document()->rootFrame()->childFrames())
            hasTable = hasTable || qobject_cast<QTextTable*>(frame) != nullptr;
        QVERIFY(hasTable);
        const QImage image = FigureInTheWindow();
        QVERIFY(!image.isNull());
        const double dpi = form->logicalDpiX();
        QCOMPARE(image.width(), qRound(170 / 25.4 * dpi));
        QCOMPARE(image.height(), qRound(100 / 25.4 * dpi));

        SaveAs("отчёт", kText);
        const QString text = QString::fromUtf8(ReadAll(Path("отчёт.txt")));
        QVERIFY2(text.startsWith("Отчёт с таблицей\n\n"
                                 "№      L, м  ΔU, %\n"
                                 "1      120   1,03\n"
                                 "Итого  1205  3,91\n"),
                 qPrintable(text));
        QVERIFY2(text.contains("Падение\n"), qPrintable(text));
        QVERIFY2(text.contains("1205"), qPrintable(text));
        QVERIFY(!text.contains(QChar::ObjectReplacementCharacter));
    }

    // The PDF and the OpenDocument text carry the figure as an image of its size.
    void theFigureIsAnImageInThePdfAndTheOdf() {
        ShowTableAndFigure();
        SaveAs("отчёт", kPdf);
        const QStringList images =
            QString::fromUtf8(Output("pdfimages", {"-list", Path("отчёт.pdf")}))
                .split('\n', Qt::SkipEmptyParts);
        // The heading, its rule, and one image.
        QCOMPARE(images.size(), 3);
        const QStringList columns = images[2].split(' ', Qt::SkipEmptyParts);
        // Drawn again at the writer's resolution (1200 dpi), at most 300 dpi: 170 × 100 mm.
        QCOMPARE(columns.at(3), QString::number(qRound(170 / 25.4 * 300)));
        QCOMPARE(columns.at(4), QString::number(qRound(100 / 25.4 * 300)));
        QVERIFY(PdfLines(Path("отчёт.pdf")).join('\n').contains("Итого"));

        SaveAs("отчёт", kOdf);
        const QString odt = Path("отчёт.odt");
        QVERIFY(QString::fromUtf8(Output("unzip", {"-l", odt})).contains("Pictures/"));
        const QByteArray content = Output("unzip", {"-p", odt, "content.xml"});
        QVERIFY(content.contains("<draw:image"));
        QVERIFY(content.contains("<table:table"));
        // Its frame 170 mm wide, in the points the writer gives.
        const QRegularExpressionMatch width =
            QRegularExpression(R"(<draw:frame[^>]*svg:width="([0-9.]+)pt")")
                .match(QString::fromUtf8(content));
        QVERIFY(width.hasMatch());
        QVERIFY2(qAbs(width.captured(1).toDouble() * 25.4 / 72 - 170) < 1,
                 qPrintable(width.captured(1)));
    }

    void theDialogOffersTheThreeFormats() {
        form->Show();
        modals->CancelDialog();
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY(modals->Done());
        QCOMPARE(modals->seen, QStringList("dialog «Сохранить отчёт» save [" + kPdf + "; " + kOdf +
                                           "; " + kText + "] name «Отчёт»"));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void pdfIsLaidOutAsPrintingLaysItOut() {
        ShowEditedReport();
        SaveAs("отчёт", kPdf); // the extension comes from the filter
        const QString path = Path("отчёт.pdf");
        QVERIFY(ReadAll(path).startsWith("%PDF-"));
        const TPagedReport saved = ReadPagedReport(path);
        QCOMPARE(saved.lines, NonEmptyLines(edit->toPlainText()));
        QCOMPARE(saved.footers, SheetFooters(PdfInfo(path, "Pages").toInt()));
        CheckTheFooterPlaces(saved, path);
        QVERIFY(PdfLines(path).contains("Материалкабеля-Медь,провереноок"));
        QCOMPARE(PdfInfo(path, "Title"), QString("Отчёт"));
        QCOMPARE(PdfInfo(path, "Creator"), QString("Линотрон v1.0"));

        CheckTheReportLayout(PdfLineBoxes(path));
    }

    // Nothing lost or repeated, and nothing added but each page's footer «Лист N из M».
    void aLongPdfBreaksIntoPagesWithNothingLostRepeatedOrAdded() {
        QStringList expected = ShowLongReport(*form);
        SaveAs("длинный.pdf", kPdf);
        const QString path = Path("длинный.pdf");
        const int pages = PdfInfo(path, "Pages").toInt();
        QVERIFY2(pages >= 3, qPrintable(PdfInfo(path, "Pages")));
        const TPagedReport saved = ReadPagedReport(path);
        QCOMPARE(saved.lines, expected.replaceInStrings(" ", ""));
        QCOMPARE(saved.footers, SheetFooters(pages));
    }

    // The title block heads the report in every format; the PDF's pages name the object in
    // their footers. A report made after it without the object's name has none in them.
    void theTitleBlockIsInEveryFormat() {
        ScriptedMainFormView view;
        ShowFiveSections(view);
        RunReportCommand(view, *form, {}, KnownTitle());
        // The title block's lines, then the original report's two empty lines.
        const QStringList title = {"          Объект: Жилой дом №5",
                                   "          Обозначение линии: ЩР-1 — ЩО-3",
                                   "          Выполнил: Иванов И. И.",
                                   "          Дата: 03.01.2027",
                                   "",
                                   ""};

        SaveAs("отчёт", kPdf);
        const TPagedReport pdf = ReadPagedReport(Path("отчёт.pdf"));
        QCOMPARE(pdf.lines.mid(0, kKnownTitleLines.size()), kKnownTitleLines);
        QCOMPARE(pdf.footers, SheetFooters(2, "Жилой дом №5"));
        CheckTheFooterPlaces(pdf, Path("отчёт.pdf"));

        SaveAs("отчёт", kOdf);
        QStringList paragraphs;
        for (const TParagraph& p : OdfParagraphs(Path("отчёт.odt")).mid(0, title.size()))
            paragraphs << p.text;
        QCOMPARE(paragraphs, title);

        SaveAs("отчёт", kText);
        QVERIFY(ReadAll(Path("отчёт.txt")).startsWith(title.join('\n').toUtf8() + '\n'));

        TReportTitle dateOnly;
        dateOnly.date = "03.01.2027";
        RunReportCommand(view, *form, {}, dateOnly);
        SaveAs("без объекта", kPdf);
        const TPagedReport again = ReadPagedReport(Path("без объекта.pdf"));
        QCOMPARE(again.lines.mid(0, 2), QStringList({"Дата:03.01.2027", "ПАДЕНИЕНАПРЯЖЕНИЯ"}));
        QCOMPARE(again.footers, SheetFooters(PdfInfo(Path("без объекта.pdf"), "Pages").toInt()));
    }

    void odfHoldsTheLinesAndTheirAlignments() {
        ShowEditedReport();
        SaveAs("отчёт", kOdf);
        const QString path = Path("отчёт.odt");
        QVERIFY(ReadAll(path).startsWith("PK"));
        QCOMPARE(Output("unzip", {"-p", path, "mimetype"}),
                 QByteArray("application/vnd.oasis.opendocument.text"));
        QList<TParagraph> expected;
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            expected.append(
                {b.text(), b.blockFormat().alignment() & Qt::AlignHCenter ? "center" : QString()});
        QList<TParagraph> paragraphs = OdfParagraphs(path);
        for (TParagraph& p : paragraphs) {
            // The writer states the left alignment of the left-aligned lines: the default.
            if (p.align == "left" || p.align == "start")
                p.align.clear();
            // A single blank that starts a line is kept as a non-breaking space.
            if (p.text.startsWith(QChar::Nbsp))
                p.text[0] = u' ';
        }
        for (qsizetype i = 0; i < qMax(paragraphs.size(), expected.size()); ++i)
            QVERIFY2(paragraphs.value(i) == expected.value(i),
                     qPrintable(QString("paragraph %1: «%2» %3, the view: «%4» %5")
                                    .arg(i)
                                    .arg(paragraphs.value(i).text, paragraphs.value(i).align,
                                         expected.value(i).text, expected.value(i).align)));
        QVERIFY(Output("unzip", {"-p", path, "content.xml"}).contains("fo:font-size=\"12pt\""));
    }

    void textIsTheViewsTextByteForByte() {
        ShowEditedReport();
        SaveAs("отчёт", kText);
        // One line per paragraph, each ending in a line feed; the non-breaking space kept.
        QString expected;
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            expected += b.text() + (b.next().isValid() ? "\n" : "");
        QCOMPARE(ReadAll(Path("отчёт.txt")), expected.toUtf8());
        QVERIFY(ReadAll(Path("отчёт.txt")).contains("проверено\xC2\xA0ок\n"));
    }

    void theExtensionDecidesOverTheFilter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("text named, PDF filter") << "a.txt" << kPdf << QByteArray("\n\n");
        QTest::newRow("PDF named, text filter") << "b.PDF" << kText << QByteArray("%PDF-");
        QTest::newRow("ODF named, PDF filter") << "c.odt" << kPdf << QByteArray("PK");
        QTest::newRow("a dot of its own") << "отчёт 2.5 мм" << kText << QByteArray("\n\n");
    }
    void theExtensionDecidesOverTheFilter() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QByteArray, start);
        ShowEditedReport();
        SaveAs(name, filter);
        const QString path = Path(name.contains("2.5") ? name + ".txt" : name);
        QVERIFY2(ReadAll(path).startsWith(start), qPrintable(ReadAll(path).left(20)));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 1);
    }

    void aFailedSaveLeavesTheOldFileAndTheView() {
        TSmallFileSystem small;
        const QString folder = Path("папка");
        if (RunningAsRoot() && !small.Mount(folder, "64k"))
            QSKIP("mount refused a tmpfs (no CAP_SYS_ADMIN here): not tested");
        QDir().mkpath(folder);
        ShowEditedReport();
        SaveAs("папка/отчёт", kText);
        const QString path = folder + "/отчёт.txt";
        const QByteArray old = ReadAll(path);
        QVERIFY(MakeReadOnly(small, folder));
        Type(edit, "новое");
        const QString view = edit->toPlainText();

        modals->seen.clear();
        modals->ChooseFile(path, kText).Press("&Да").Press("OK");
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        MakeWritable(folder);
        const QString box = modals->seen.value(2);
        QVERIFY2(box.startsWith("box critical «Файл «" + path + "» не сохранён: "),
                 qPrintable(box));
        QVERIFY2(box.contains(RunningAsRoot() ? "защищён от записи" : "Доступ запрещён"),
                 qPrintable(box));
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(edit->toPlainText(), view);
        QVERIFY(form->isVisible());
    }

    // A name that is a named pipe or a device (a null device of the test's own, as root): the
    // box gives the reason, the node stays what it was, the view as it was.
    void savingOverWhatIsNoRegularFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : TNode::NodeKinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void savingOverWhatIsNoRegularFileIsRefused() {
        QFETCH(QString, kind);
        const QString path = Path("отчёт.txt");
        const TNode node(path, kind);
        QVERIFY(node.Made());
        ShowEditedReport();
        const QString view = edit->toPlainText();
        modals->ChooseFile(path, kText).Press("&Да").Press("OK");
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        QCOMPARE(modals->seen.value(2), "box critical «Файл «" + path +
                                            "» не сохранён: " + kNotARegularFileReason + ".» [OK]");
        const QFileInfo info(path);
        QVERIFY(info.exists() && !info.isFile());
        QCOMPARE(
            QDir(dir->path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList("отчёт.txt"));
        QCOMPARE(edit->toPlainText(), view);
        QVERIFY(form->isVisible());
    }

    // The disk fills up half-way through the new file, in each format: the box gives the
    // system's reason, the old file stays byte for byte and no part of the new one is left.
    void aSaveThatFailsWhileWritingLeavesTheOldFileAndTheView_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("PDF") << kPdf << ".pdf";
        QTest::newRow("OpenDocument") << kOdf << ".odt";
        QTest::newRow("text") << kText << ".txt";
    }
    void aSaveThatFailsWhileWritingLeavesTheOldFileAndTheView() {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        ShowEditedReport();
        SaveAs("отчёт", filter);
        const QString path = Path("отчёт" + suffix);
        const QByteArray old = ReadAll(path);
        QVERIFY(!old.isEmpty());
        Type(edit, "новое");
        const QString view = edit->toPlainText();

        const TFailingSaves failing(old.size() / 2);
        modals->seen.clear();
        modals->ChooseFile(path, filter).Press("&Да").Press("OK");
        QTest::mouseClick(form->findChild<QPushButton*>("Button3"), Qt::LeftButton);
        QVERIFY2(modals->Done(), qPrintable(modals->seen.join('\n')));
        const QString box = modals->seen.value(2);
        QVERIFY2(box == "box critical «Файл «" + path + "» не сохранён: " + FullDiskReason() +
                            ".» [OK]",
                 qPrintable(box));
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"отчёт" + suffix}));
        QCOMPARE(edit->toPlainText(), view);
        QVERIFY(form->isVisible());
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LoadQtTranslations(); // as start-up does
    ReportSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReportSaveTest.moc"
