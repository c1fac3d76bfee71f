// The program's real windows under thousands of random user actions from a fixed seed:
// typed characters of every kind, text pasted through the clipboard into any field or list,
// Enter, Tab and the other editing keys, clicks on every button and menu item, mouse moves
// over every region, the report and About windows opened and closed, the items of the
// «Расчёт», «Норма» and «Защита» menus chosen, their value dialogs, «Условия прокладки»,
// «Защита линии» and the «Подбор сечений» dialog answered, «Сведения о линии» given random
// texts, the file dialogs of «Файл» and «Сохранить…» cancelled. Real message and error boxes
// appear and are dismissed as a user would. After every step: no label (nor the sizing dialog)
// shows inf or nan, no section is disabled again (but by «Новая линия»), a «Вычислить» without an
// error box leaves a total that the section labels add up to within their rounding (one stopped by
// an error box leaves the total as it was), a fresh report quotes the window's texts, and the
// status bar is absent with «Не проверять» and otherwise judges the total shown against the limit
// it names.
//
// Replay a failure with the seed it prints:
//   LINOTRON_RANDOM_SEED=<seed> build/debug/tests/robustness/random_input_tests
// (LINOTRON_RANDOM_STEPS sets the number of actions, 3000 unless told.)
#include "calc/Norm.h"
#include "report/ReportComposer.h"
#include "tests/support/BoxDismisser.h"
#include "tests/support/Keyboard.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ReportLines.h"
#include "texts/NormTexts.h"
#include "ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace linotron;
using namespace linotron::testing;

namespace {

// Texts a user might type or paste: numbers good and bad, both separators, letters of two
// alphabets, signs, blanks, control characters, characters beyond the basic plane.
const QStringList kPieces = {"0",
                             "1",
                             "5",
                             "9",
                             "42",
                             "100",
                             "0,9",
                             "1,5",
                             "12.5",
                             ",",
                             ".",
                             "-",
                             "+",
                             "e",
                             "E",
                             " ",
                             "1e308",
                             "1E4000",
                             "-0",
                             "inf",
                             "nan",
                             "NaN",
                             "1,2,3",
                             "Медь",
                             "Алюминий",
                             "240",
                             "380",
                             "220",
                             "1.5",
                             "625",
                             "ф",
                             "Ж",
                             "x",
                             "№",
                             "€",
                             "½",
                             "\t",
                             "\n",
                             "\r\n",
                             "\x01",
                             "\x7f",
                             QString::fromUtf8("😀"),
                             QString(QChar(0)),
                             "99999999999999999999",
                             "0,0000001",
                             "%",
                             "'"};

struct TLabelNumber {
    bool ok = false;
    long double value = 0;
    long double halfUnit = 0; // half a unit of the last digit the label keeps
};

// The number in "Падение=1,03%" or "ПАДЕНИЕ=1,235E4%".
TLabelNumber ReadLabel(const QString& text) {
    TLabelNumber n;
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0 || !text.endsWith(u'%'))
        return n;
    QString number = text.mid(eq + 1, text.size() - eq - 2);
    number.replace(u',', u'.');
    n.value = number.toDouble(&n.ok);
    const qsizetype mark = number.indexOf(u'E');
    if (mark >= 0)
        n.halfUnit = 0.5L * std::pow(10.0L, number.mid(mark + 1).toInt() - 3);
    else
        n.halfUnit = std::fabs(n.value) < 100 ? 0.005L : std::fabs(n.value) < 1000 ? 0.05L : 0.5L;
    return n;
}

} // namespace

class RandomInputTest : public QObject, public TProgramFixture {
    Q_OBJECT

    // Presses OK on every message box as soon as it is up (a question's «Отмена»), cancels
    // every file dialog («Файл» reached by a click or a key), types CustomAnswer() into the
    // value dialogs of x0 and of the permitted drop and answers the «Подбор сечений» dialog
    // (AnswerSizing).
    TBoxDismisser* dismisser = nullptr;
    QRandomGenerator random;
    quint32 seed = 20261222;
    QString failure; // the first invariant broken, with the step that broke it
    int step = 0;
    std::array<bool, kSectionCount> everEnabled{};
    std::array<bool, kSectionCount> enabledSinceStart{}; // since «Новая линия» began the line anew
    // How far the actions got, reported at the end so that a weak run shows as one.
    int calculations = 0;
    int freshResults = 0; // section results that a run without an error box wrote anew
    int results = 0;
    int reports = 0;
    int verdicts = 0; // steps that ended with a total judged against a norm
    int sizingDialogs = 0;
    int installationDialogs = 0;
    bool installationPending = false;
    int protectionDialogs = 0;
    bool protectionPending = false;
    int lineInfoDialogs = 0;
    bool lineInfoPending = false;
    QSize firstSize; // of the main window, which a status bar alone may make taller

    int Pick(int count) { return static_cast<int>(random.bounded(static_cast<quint32>(count))); }
    template <typename T> T* PickOf(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list[Pick(static_cast<int>(list.size()))];
    }

    bool Check(bool holds, const QString& what) {
        if (!holds && failure.isEmpty())
            failure = QString("step %1: %2 (replay with LINOTRON_RANDOM_SEED=%3)")
                          .arg(step)
                          .arg(what)
                          .arg(seed);
        return holds;
    }

    QString RandomText() {
        if (Pick(2) == 0) // one piece: often a number or an entry that fits where it lands
            return kPieces[Pick(static_cast<int>(kPieces.size()))];
        QString text;
        for (int i = 1 + Pick(4); i > 0; --i)
            text += kPieces[Pick(static_cast<int>(kPieces.size()))];
        if (Pick(20) == 0)
            text = text.repeated(1 + Pick(40));
        return text;
    }

    // The program's window of type T if it has been made; null before it is first needed.
    // (Asking the program for it would make it before the user does.)
    template <typename T> static QWidget* MadeWindow() {
        const QList<T*> made = TopLevel<T>();
        return made.isEmpty() ? nullptr : made.first();
    }

    // The windows a user can reach now, and their widgets that take input.
    QList<QWidget*> OpenWindows() {
        QList<QWidget*> open;
        for (QWidget* w :
             {static_cast<QWidget*>(&Main()), MadeWindow<TForm2>(), MadeWindow<TForm7>()})
            if (w && w->isVisible())
                open << w;
        return open;
    }
    QList<QWidget*> InputWidgets() {
        QList<QWidget*> widgets;
        for (QWidget* window : OpenWindows())
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() &&
                    (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                     qobject_cast<QTextEdit*>(w) || qobject_cast<QPushButton*>(w)))
                    widgets << w;
        return widgets;
    }

    void TypeCharacter() {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        const QString text = kPieces[Pick(static_cast<int>(kPieces.size()))].left(2);
        const QChar c = text.isEmpty() ? QChar() : text[0];
        QTest::sendKeyEvent(QTest::Click, target, KeyOf(c), text, Qt::NoModifier);
    }

    void PressKey() {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Escape, {}},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Space, {}}};
        const auto& [key, modifiers] = kKeys[Pick(std::size(kKeys))];
        QTest::keyClick(target, key, modifiers);
    }

    // What the context menu's «Вставить» does: the clipboard's text into the field.
    void Paste() {
        QList<QLineEdit*> edits;
        for (QWidget* w : InputWidgets()) {
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edits << edit;
            else if (auto* list = qobject_cast<QComboBox*>(w); list && list->lineEdit())
                edits << list->lineEdit();
        }
        QLineEdit* edit = PickOf(edits);
        if (!edit)
            return;
        QGuiApplication::clipboard()->setText(RandomText());
        if (Pick(2) == 0)
            edit->selectAll();
        edit->paste();
    }

    void ClickSomething() {
        QWidget* target = PickOf(InputWidgets());
        if (!target)
            return;
        auto* button = qobject_cast<QPushButton*>(target);
        const bool calculate = button && button == Main().findChild<QPushButton*>("Button1");
        const bool report = button && button == Main().findChild<QPushButton*>("Button3");
        const QString totalBefore = Main().findChild<QLabel*>("Label17")->text();
        const int errorsBefore = dismisser->Errors();
        const QStringList resultsBefore = ResultTexts();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        if (calculate)
            CheckCalculation(totalBefore, resultsBefore, dismisser->Errors() > errorsBefore);
        if (report && dismisser->Errors() == errorsBefore)
            CheckReport();
    }

    // What a user filling a section does: clicks a field of an enabled section and types a
    // plausible number, or steps through a list's entries with the arrow keys.
    void FillAField() {
        FillField(1 + Pick(kSectionCount), static_cast<TSectionField>(Pick(sfResult)));
    }

    // A user filling a whole section of the line, field by field.
    void FillASection() {
        const int section = 1 + Pick(kSectionCount);
        for (int f = sfMaterial; f < sfResult; ++f)
            FillField(section, static_cast<TSectionField>(f));
    }

    void FillField(int section, TSectionField field) {
        static const char* const kNumbers[] = {"100",  "200", "0,9", "1",   "12,5", "0,85",
                                               "1500", "37",  "0,5", "1e3", "1,05", "250"};
        QWidget* control = Main().Control(section, field);
        if (!control->isEnabled() || !Main().isVisible())
            return;
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return;
        if (qobject_cast<QComboBox*>(control)) {
            for (int i = Pick(4); i >= 0; --i)
                QTest::keyClick(focused, Pick(3) == 0 ? Qt::Key_Up : Qt::Key_Down);
        } else {
            // The filters swallow control keys: select the old text with Shift+Home instead.
            QTest::keyClick(focused, Qt::Key_End);
            QTest::keyClick(focused, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(focused, kNumbers[Pick(std::size(kNumbers))]);
        }
    }

    void UseMenu() {
        QMenuBar* bar = Main().menuBar();
        if (!Main().isVisible())
            return;
        const QList<QAction*> actions = bar->actions();
        QAction* action = PickOf(actions);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QMenu* menu = action->menu();
        if (!menu || !menu->isVisible())
            return;
        // An item of the menu that dropped down, or Esc to close it.
        QList<QAction*> items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator())
                items << item;
        if (Pick(6) == 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QAction* item = PickOf(items);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        if (item->objectName() == "FileNew")
            enabledSinceStart = {}; // the window as at start-up: sections 2 to 5 locked again
    }

    void MoveMouse() {
        QWidget* window = PickOf(OpenWindows());
        if (!window || !window->windowHandle())
            return;
        const QPoint p(Pick(window->width() + 20) - 10, Pick(window->height() + 20) - 10);
        QTest::mouseMove(window->windowHandle(), p);
    }

    // «Вычислить» itself, which the clicks on any widget reach too rarely.
    void ClickCalculate() {
        const QString totalBefore = Main().findChild<QLabel*>("Label17")->text();
        const QStringList resultsBefore = ResultTexts();
        const int errorsBefore = dismisser->Errors();
        Calculate();
        CheckCalculation(totalBefore, resultsBefore, dismisser->Errors() > errorsBefore);
    }

    // «Отчёт», once the window allows it.
    void Report() {
        auto* button = Main().findChild<QPushButton*>("Button3");
        if (!button->isEnabled())
            return;
        const int errorsBefore = dismisser->Errors();
        QTest::mouseClick(button, Qt::LeftButton);
        if (dismisser->Errors() == errorsBefore)
            CheckReport();
    }

    // One action, drawn with these weights.
    void Act() {
        using TAction = void (RandomInputTest::*)();
        static const std::pair<int, TAction> kActions[] = {
            {3, &RandomInputTest::TypeCharacter},  {6, &RandomInputTest::FillAField},
            {3, &RandomInputTest::PressKey},       {1, &RandomInputTest::Paste},
            {4, &RandomInputTest::ClickSomething}, {1, &RandomInputTest::UseMenu},
            {3, &RandomInputTest::MoveMouse},      {1, &RandomInputTest::CloseAWindow},
            {2, &RandomInputTest::ClickCalculate}, {1, &RandomInputTest::Report},
            {1, &RandomInputTest::FillASection}};
        int total = 0;
        for (const auto& a : kActions)
            total += a.first;
        int drawn = Pick(total);
        for (const auto& [weight, action] : kActions) {
            if (drawn < weight) {
                (this->*action)();
                return;
            }
            drawn -= weight;
        }
    }

    void CloseAWindow() {
        if (QWidget* window = PickOf(OpenWindows()))
            window->close();
    }

    // After «Вычислить»: the total against the labels, or untouched after an error box.
    void CheckCalculation(const QString& totalBefore, const QStringList& resultsBefore,
                          bool stoppedByError) {
        const QString total = Main().findChild<QLabel*>("Label17")->text();
        if (stoppedByError) {
            Check(total == totalBefore, "a run stopped by an error box changed the total");
            return;
        }
        ++calculations;
        CountFreshResults(resultsBefore);
        const TLabelNumber shownTotal = ReadLabel(total);
        if (!Check(shownTotal.ok, "total label " + total))
            return;
        long double sum = 0;
        long double allowed = shownTotal.halfUnit + std::fabs(shownTotal.value) * 1e-15L;
        for (int s = 1; s <= kSectionCount; ++s) {
            const QString label = static_cast<QLabel*>(Main().Control(s, sfResult))->text();
            if (label.isEmpty())
                continue;
            const TLabelNumber shown = ReadLabel(label);
            if (!Check(shown.ok, "section label " + label))
                return;
            sum += shown.value;
            allowed += shown.halfUnit;
            ++results;
        }
        Check(std::fabs(shownTotal.value - sum) <= allowed,
              QString("labels add up to %1, the total shows %2")
                  .arg(static_cast<double>(sum))
                  .arg(total));
    }

    QStringList ResultTexts() {
        QStringList texts;
        for (int s = 1; s <= kSectionCount; ++s)
            texts << static_cast<QLabel*>(Main().Control(s, sfResult))->text();
        return texts;
    }

    void CountFreshResults(const QStringList& before) {
        const QStringList after = ResultTexts();
        for (qsizetype i = 0; i < after.size(); ++i)
            freshResults += !after[i].isEmpty() && after[i] != before[i] ? 1 : 0;
    }

    // A fresh report holds exactly the lines composed from what the window shows.
    void CheckReport() {
        ++reports;
        auto* shown = program->ReportWindow().findChild<QTextEdit*>("RichEdit1");
        // Line breaks pasted into a field (QLineEdit keeps a carriage return) become paragraph
        // breaks in any text document: the expectation goes through one too.
        QTextDocument quoted;
        QTextCursor cursor(&quoted);
        for (const TReportLine& line :
             ComposeReport(Main(), Main().AfterTotalLines(), Main().ReportTitle())) {
            cursor.insertText(QString::fromStdString(line.text));
            cursor.insertBlock();
        }
        const QString expected = quoted.toPlainText();
        const QString actual = ReportLinesText(*shown->document());
        if (actual == expected)
            return;
        const QStringList want = expected.split(u'\n');
        const QStringList got = actual.split(u'\n');
        qsizetype line = 0;
        while (line < want.size() && line < got.size() && want[line] == got[line])
            ++line;
        Check(false, QString("the report does not quote the window: line %1 reads '%2', the "
                             "window shows '%3'")
                         .arg(line + 1)
                         .arg(got.value(line), want.value(line)));
    }

    // Always the status bar with the method in force and the window's first size; with
    // «Не проверять» and the capacity check off no verdict; after an edit since the last run
    // the stale text; with a norm, a verdict that agrees with the total shown and the limit it
    // names; with the capacity check, its verdict after the drop's.
    void CheckVerdict() {
        if (!Main().isVisible())
            return;
        QStatusBar* bar = Main().findChild<QStatusBar*>();
        if (!Check(bar && bar->isVisible(), "no status bar"))
            return;
        Check(Main().size() == firstSize, "the window's size changed");
        Check(bar->findChild<QLabel*>("MethodLabel")->text().startsWith("Расчёт: "),
              "the status bar does not name the method");
        const auto* none = Main().menuBar()->findChild<QAction*>("NormNone");
        const bool capacity = Main().menuBar()->findChild<QAction*>("NormCapacity")->isChecked();
        QString text = bar->findChild<QLabel*>("VerdictLabel")->text();
        // The protection's verdict comes last, and only while its check is on.
        const bool protection =
            Main().menuBar()->findChild<QAction*>("ProtectionCheck")->isChecked();
        const qsizetype protectionAt = text.startsWith("Защита: ") ? 0 : text.indexOf("; Защита: ");
        Check((protectionAt >= 0) <= protection,
              "status bar reads " + text + " without the protection check");
        if (protectionAt >= 0 && !text.startsWith("Данные изменены"))
            text.truncate(protectionAt);
        if (none->isChecked() && !capacity) {
            Check(text.isEmpty() || (protection && text == QString::fromUtf8(kStaleVerdictText)),
                  "status bar reads " + text + " with «Не проверять»");
            return;
        }
        if (text == QString::fromUtf8(kStaleVerdictText)) {
            bool results = !Main().findChild<QLabel*>("Label17")->text().isEmpty();
            for (int s = 1; s <= kSectionCount; ++s)
                results = results || !Main().GetResultText(s).empty();
            Check(results, "the stale text without a result shown");
            return;
        }
        static const QRegularExpression kCapacity(
            "(?:^|; )Ток: (?:в норме|участок №[1-5] — (?:.+ А больше допустимых [0-9,]+ "
            "А(?: \\(по строке [0-9,]+ мм²: в таблице нет [^)]+\\))?|нет данных для .+)|"
            "участок №[1-5] не проверен|участки №[1-5](?:, №[1-5])+ не проверены)$");
        const QRegularExpressionMatch current = kCapacity.match(text);
        if (capacity) {
            const int computed = static_cast<int>(
                std::count_if(program->State().computedChoices.begin(),
                              program->State().computedChoices.end(), [](const auto& choice) {
                                  return choice.material >= 0 && choice.crossSection >= 0;
                              }));
            const TCalcState& state = program->State();
            const bool leftOut = std::ranges::find(state.leftOut, true) != state.leftOut.end() &&
                                 !Main().findChild<QLabel*>("Label17")->text().isEmpty();
            Check(current.hasMatch() == (computed > 0 || leftOut), "status bar reads " + text);
            text.truncate(current.hasMatch() ? current.capturedStart() : text.size());
        } else {
            Check(!current.hasMatch(), "status bar reads " + text + " without the capacity check");
        }
        if (none->isChecked()) {
            Check(text.isEmpty(), "status bar reads " + text + " with «Не проверять»");
            return;
        }
        static const QRegularExpression kVerdict(
            "^Допустимое падение ([^%]+)%(?:: (в норме, запас|превышено на) ([^%]+)%)?$");
        // After a run that left sections out, or computed one with a cos φ above 1: the limit
        // and those sections, no verdict.
        static const QRegularExpression kLeftOut(
            "^Допустимое падение [^%]+%: (?:(?:участок №[1-5] не вычислен|"
            "участки №[1-5](?:, №[1-5])+ не вычислены)(?:, |$))?(?:(?:участок №[1-5]|"
            "участки №[1-5](?:, №[1-5])+) — cos φ больше 1)?$");
        const QString total = Main().findChild<QLabel*>("Label17")->text();
        if (kLeftOut.match(text).hasMatch()) {
            Check(!total.isEmpty(), "status bar '" + text + "' without a total");
            return;
        }
        const QRegularExpressionMatch match = kVerdict.match(text);
        if (!Check(match.hasMatch(), "status bar reads " + text))
            return;
        if (!Check(total.isEmpty() == match.captured(2).isEmpty(),
                   "status bar '" + text + "' beside the total '" + total + "'") ||
            total.isEmpty())
            return;
        const TLabelNumber limit = ReadLabel("=" + match.captured(1) + "%");
        const TLabelNumber shownTotal = ReadLabel(total);
        const TLabelNumber difference = ReadLabel("=" + match.captured(3) + "%");
        if (!Check(limit.ok && shownTotal.ok && difference.ok, "status bar reads " + text))
            return;
        ++verdicts;
        const bool within = match.captured(2) == "в норме, запас";
        Check(within == (shownTotal.value <= limit.value),
              "status bar '" + text + "' beside the total '" + total + "'");
        Check(std::fabs(std::fabs(limit.value - shownTotal.value) - difference.value) <=
                  difference.halfUnit + std::fabs(difference.value) * 1e-15L,
              "status bar '" + text + "' beside the total '" + total + "'");
    }

    // The permitted drops a user might type into the value dialog, good and bad.
    QString CustomAnswer() {
        static const char* const kAnswers[] = {"5",  "4,5", "0",     "100",  "100,01", "1.5", "",
                                               "-2", "abc", "0,001", "1,03", "99,999", "1E1"};
        if (Pick(5) == 0)
            return QString(); // cancelled
        return Pick(4) == 0 ? RandomText() : QString(kAnswers[Pick(std::size(kAnswers))]);
    }

    // The «Подбор сечений» dialog: its texts checked for inf and nan, then a click on one of
    // its buttons, or Esc (also for a button it does not let be clicked).
    // «Условия прокладки»: «Отмена» now and then, else «ОК», often after typing a temperature
    // (in the tables' range or not) into a row, so that the check goes on with varied
    // conditions or a refusal's box appears over the dialog.
    // Answered from a timer of its own: «ОК» on a refused row shows a box, which the box
    // dismisser's timer must be free to answer.
    void AnswerInstallation(QWidget& modal) {
        if (installationPending)
            return;
        installationPending = true;
        QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(&modal)] {
            installationPending = false;
            if (dialog && dialog->isVisible())
                AnswerInstallationNow(*dialog);
        });
    }
    void AnswerInstallationNow(QWidget& dialog) {
        ++installationDialogs;
        if (Pick(4) == 0) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("InstallationCancel"), Qt::LeftButton);
            return;
        }
        if (Pick(2) == 0) {
            static const char* const kTemperatures[] = {"10", "25", "40", "45,5", "65", "90", "x"};
            auto* field = dialog.findChild<QLineEdit*>(
                QString("InstallationTemperature%1").arg(1 + Pick(kSectionCount)));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, kTemperatures[Pick(std::size(kTemperatures))]);
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>("InstallationOk"), Qt::LeftButton);
    }

    // «Защита линии» and its «По трансформатору»: «Отмена» now and then, else «ОК», often after
    // another device or a number (valid or not) typed into a field, sometimes with Zвнеш from
    // a transformer; a refused number's box appears over the dialog, which is answered again.
    void AnswerProtection(QWidget& modal) {
        if (protectionPending)
            return;
        protectionPending = true;
        QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(&modal)] {
            protectionPending = false;
            if (dialog && dialog->isVisible())
                AnswerProtectionNow(*dialog);
        });
    }
    static void TypeOver(QWidget& field, const char* text) {
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }
    void AnswerProtectionNow(QWidget& dialog) {
        const bool transformer = dialog.objectName() == "TransformerDialog";
        const QString prefix = transformer ? "Transformer" : "Protection";
        protectionDialogs += transformer ? 0 : 1;
        if (Pick(4) == 0) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(prefix + "Cancel"), Qt::LeftButton);
            return;
        }
        if (Pick(3) == 0)
            QTest::keyClick(dialog.findChild<QComboBox*>(transformer ? "TransformerConnection"
                                                                     : "ProtectionDevice"),
                            Qt::Key_Down);
        static const char* const kNumbers[] = {"16", "0",      "x",   "1E300", "0,3",  "",
                                               "63", "1E-400", "5,5", "400",   "1000", "-1"};
        static const char* const kProtectionFields[] = {
            "ProtectionRating", "ProtectionTrip", "ProtectionExternal", "ProtectionLetThrough"};
        static const char* const kTransformerFields[] = {"TransformerPower", "TransformerUk"};
        if (transformer)
            for (const char* name : kTransformerFields)
                TypeOver(*dialog.findChild<QWidget*>(name), kNumbers[Pick(std::size(kNumbers))]);
        else if (Pick(2) == 0)
            TypeOver(
                *dialog.findChild<QWidget*>(kProtectionFields[Pick(std::size(kProtectionFields))]),
                kNumbers[Pick(std::size(kNumbers))]);
        if (!transformer && Pick(5) == 0) // answered as a dialog of its own, then «ОК» here
            QTest::mouseClick(dialog.findChild<QPushButton*>("ProtectionTransformer"),
                              Qt::LeftButton);
        for (QLabel* label : dialog.findChildren<QLabel*>())
            Check(!label->text().contains("inf", Qt::CaseInsensitive) &&
                      !label->text().contains("nan", Qt::CaseInsensitive),
                  "«" + dialog.windowTitle() + "» shows " + label->text());
        QTest::mouseClick(dialog.findChild<QPushButton*>(prefix + "Ok"), Qt::LeftButton);
    }

    // «Сведения о линии»: «Отмена» or Esc now and then, else a random text (a long one, or one
    // with a control character, now and then) pasted into one of its fields and Enter pressed
    // there, which a refusal's box may answer over the dialog. From a timer of its own, as
    // «Условия прокладки».
    void AnswerLineInfo(QWidget& modal) {
        if (lineInfoPending)
            return;
        lineInfoPending = true;
        QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(&modal)] {
            lineInfoPending = false;
            if (dialog && dialog->isVisible())
                AnswerLineInfoNow(*dialog);
        });
    }
    void AnswerLineInfoNow(QWidget& dialog) {
        ++lineInfoDialogs;
        if (Pick(4) == 0) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        static const char* const kFields[] = {"LineInfoObject", "LineInfoDesignation",
                                              "LineInfoAuthor"};
        auto* field = dialog.findChild<QLineEdit*>(kFields[Pick(std::size(kFields))]);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QString text = RandomText();
        if (Pick(5) == 0)
            text = text.repeated(1 + 250 / std::max<qsizetype>(1, text.size()));
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Return);
    }

    void AnswerSizing(QWidget& dialog) {
        ++sizingDialogs;
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        if (auto* table = dialog.findChild<QTableWidget*>())
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    texts << table->item(r, c)->text();
        for (const QString& text : texts)
            Check(!text.contains("inf", Qt::CaseInsensitive) &&
                      !text.contains("nan", Qt::CaseInsensitive),
                  "the sizing dialog shows " + texts.join(" | "));
        static const char* const kPresses[] = {"SizingApply", "SizingClose", "Escape"};
        auto* target = dialog.findChild<QPushButton*>(kPresses[Pick(std::size(kPresses))]);
        if (!target || !target->isEnabled()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    }

    void CheckWindow() {
        for (QWidget* window : {static_cast<QWidget*>(&Main()), MadeWindow<TForm2>()}) {
            if (!window)
                continue;
            for (QLabel* label : window->findChildren<QLabel*>())
                Check(!label->text().contains("inf", Qt::CaseInsensitive) &&
                          !label->text().contains("nan", Qt::CaseInsensitive),
                      label->objectName() + " shows " + label->text());
        }
        CheckVerdict();
        for (int s = 1; s <= kSectionCount; ++s) {
            const bool enabled = Main().Control(s, sfMaterial)->isEnabled();
            Check(enabled || !enabledSinceStart[s - 1],
                  QString("section %1 disabled again").arg(s));
            enabledSinceStart[s - 1] = enabledSinceStart[s - 1] || enabled;
            everEnabled[s - 1] = everEnabled[s - 1] || enabled;
        }
    }

private slots:
    void initTestCase() {
        SetUpApplication();
        bool given = false;
        const uint fromEnvironment = qEnvironmentVariableIntValue("LINOTRON_RANDOM_SEED", &given);
        seed = given ? fromEnvironment : seed;
        random.seed(seed);
        qInfo("seed %u", seed);
    }

    void randomActionsKeepTheInvariants() {
        Start();
        firstSize = Main().size();
        TBoxDismisser boxDismisser(1);
        boxDismisser.answer = [this] { return CustomAnswer(); };
        boxDismisser.other = [this](QWidget& modal) {
            if (modal.objectName() == "SizingDialog")
                AnswerSizing(modal);
            else if (modal.objectName() == "InstallationDialog")
                AnswerInstallation(modal);
            else if (modal.objectName() == "ProtectionDialog" ||
                     modal.objectName() == "TransformerDialog")
                AnswerProtection(modal);
            else if (modal.objectName() == "LineInfoDialog")
                AnswerLineInfo(modal);
        };
        dismisser = &boxDismisser;

        bool given = false;
        const int steps = qEnvironmentVariableIntValue("LINOTRON_RANDOM_STEPS", &given);
        const bool defaultRun = !given && !qEnvironmentVariableIsSet("LINOTRON_RANDOM_SEED");
        for (step = 1; step <= (given ? steps : 3000) && failure.isEmpty(); ++step) {
            if (!Main().isVisible()) { // «Выход» closed it: the user starts the program again
                program->ShowMainWindow();
                QVERIFY(QTest::qWaitForWindowExposed(&Main()));
            }
            Act();
            QCoreApplication::processEvents();
            CheckWindow();
        }
        int enabled = 0;
        for (bool on : everEnabled)
            enabled += on ? 1 : 0;
        qInfo("%d steps, %d boxes (%d error boxes), %d calculations without an error showing %d "
              "results (%d of them new), %d reports, %d sections enabled, %d value dialogs, %d "
              "file dialogs, %d steps with a verdict, %d sizing dialogs, %d conditions dialogs, %d "
              "protection dialogs, %d line information dialogs",
              step - 1, static_cast<int>(dismisser->seen.size()), dismisser->Errors(), calculations,
              results, freshResults, reports, enabled, static_cast<int>(dismisser->dialogs.size()),
              dismisser->fileDialogs, verdicts, sizingDialogs, installationDialogs,
              protectionDialogs, lineInfoDialogs);
        dismisser = nullptr;
        Stop();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // A run that never got a section computed, or never got to a report, tested little:
        // the default seed must reach both, so that a fault making every «Вычислить» end in
        // a box fails here.
        if (defaultRun) {
            QVERIFY2(freshResults > 0, "no «Вычислить» without an error box wrote a result");
            QVERIFY2(reports > 0, "the report was never opened");
        }
    }
};

QTEST_MAIN(RandomInputTest)
#include "RandomInputTest.moc"
