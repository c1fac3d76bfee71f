// Long texts in the program as start-up assembles it, with real message boxes and the real
// value dialogs: a box that quotes a text of 10 000 characters (typed into a field, into a
// menu's value dialog, or a line file's member) quotes it shortened and fits a screen of
// 1024 × 768; the value dialogs are wide enough for their title bars to show the title whole.
#include "tests/support/BoxDismisser.h"
#include "tests/support/FillSection.h"
#include "tests/support/ProgramFixture.h"
#include "ui/Application.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace linotron;
using namespace linotron::testing;

namespace {

const QSize kSmallScreen(1024, 768);

// 10 000 characters that the field's filter lets through, which are no number.
QString LongNumberText() {
    return QString("1,").repeated(5000);
}

bool Fits(const QSize& size) {
    return size.isValid() && size.width() <= kSmallScreen.width() &&
           size.height() <= kSmallScreen.height();
}

QString SizeOf(const QSize& size) {
    return QString("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

class LongTextTest : public QObject, public TProgramFixture {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Start(); }
    void cleanup() { Stop(); }

    // The error box of «Вычислить» quotes the start and the end of the text.
    void aLongFieldTextInTheErrorBox() {
        FillSection(Main(), 1, {"Медь", "16", "100", "50", LongNumberText(), "380"});
        TBoxDismisser dismisser;
        Calculate();
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text, "'" + QString("1,").repeated(18) + "…" +
                                             QString("1,").repeated(18) +
                                             "' is not a valid floating point value.");
        QVERIFY2(Fits(dismisser.seen[0].size), qPrintable(SizeOf(dismisser.seen[0].size)));
    }

    // Typed into the x0 dialog and answered with Enter: the box over the dialog fits too.
    void aLongTextInTheValueDialog() {
        TBoxDismisser dismisser;
        dismisser.answers = {LongNumberText(), QString()};
        ClickMethodItem("MethodReactance");
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QCOMPARE(dismisser.seen[0].text, "Реактивное сопротивление x0 «" +
                                             QString("1,").repeated(18) + "…" +
                                             QString("1,").repeated(18) + "» не является числом.");
        QVERIFY2(Fits(dismisser.seen[0].size), qPrintable(SizeOf(dismisser.seen[0].size)));
        QCOMPARE(dismisser.dialogs.size(), size_t(2));
        QCOMPARE(dismisser.dialogs[1].offered, LongNumberText()); // nothing typed is lost
    }

    // A line file's unknown member of 10 000 characters, in the box that refuses the file.
    void aLongMemberOfALineFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("линия.linotron");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"format\": \"linotron-line\", \"version\": 1, \"sections\": [], \"" +
                       QByteArray(10000, 'x') + "\": 1}");
        }
        TBoxDismisser dismisser;
        Main().OpenLineFile(path);
        QCOMPARE(dismisser.seen.size(), size_t(1));
        QVERIFY2(dismisser.seen[0].text.endsWith(": неизвестный элемент «" + QString(36, u'x') +
                                                 "…" + QString(36, u'x') + "»."),
                 qPrintable(dismisser.seen[0].text));
        QVERIFY2(Fits(dismisser.seen[0].size), qPrintable(SizeOf(dismisser.seen[0].size)));
    }

    // The title bar holds the application title whole beside its icon and three buttons,
    // in a bold face, in both value dialogs (their labels are short: the norm's is shorter
    // than the title).
    void theValueDialogsShowTheirTitleWhole() {
        TBoxDismisser dismisser;
        ClickMethodItem("MethodReactance");
        ClickItem("NormCustom");
        QCOMPARE(dismisser.dialogs.size(), size_t(2));
        int needed = 0;
        for (QFont bold : {Main().font(), QApplication::font()}) { // the window's, Qt's own
            bold.setBold(true);
            const int bar = Main().style()->pixelMetric(QStyle::PM_TitleBarHeight);
            needed = std::max(needed,
                              QFontMetrics(bold).horizontalAdvance(QString("Падение напряжения")) +
                                  4 * bar);
        }
        for (const TBoxDismisser::TSeenDialog& dialog : dismisser.dialogs) {
            QCOMPARE(dialog.title, QString("Падение напряжения"));
            QVERIFY2(dialog.size.width() >= needed, qPrintable(QString("%1 < %2 (%3)")
                                                                   .arg(dialog.size.width())
                                                                   .arg(needed)
                                                                   .arg(dialog.label)));
        }
    }
};

QTEST_MAIN(LongTextTest)
#include "LongTextTest.moc"
