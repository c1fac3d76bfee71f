#include "ui/MethodMenu.h"

#include "calc/DropMethod.h"
#include "texts/MethodTexts.h"
#include "widgets/CoreText.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace linotron {

namespace {

// The radio items' object names, by TDropMethodKind.
constexpr const char* kMethodItemNames[] = {"MethodR0At20", "MethodAnnexG", "MethodConductor70",
                                            "MethodConductor90"};

// Where each radio item's mnemonic letter is, by TDropMethodKind: the first letters of its
// caption that no other item of the menu takes (Alt+Б, Alt+П, Alt+Ж, Alt+С; Alt+Р is x0's).
constexpr const char* kMethodMnemonics[] = {"без", "Приложение", "Жилы", "сшитый"};

// The caption with "&" before the first occurrence of `at`.
QString WithMnemonic(const QString& caption, const char* at) {
    QString marked = caption;
    marked.insert(marked.indexOf(QString::fromUtf8(at)), u'&');
    return marked;
}

} // namespace

TMethodMenu::TMethodMenu(QMenuBar& bar, QWidget& window, IDialogs& dialogs, char decimalSeparator,
                         TLineSettings& settings)
    : QObject(&window), window_(window), dialogs_(dialogs), decimalSeparator_(decimalSeparator),
      settings_(settings) {
    menu_ = bar.addMenu(QStringLiteral("&Расчёт"));
    menu_->setObjectName(QStringLiteral("MethodMenu"));
    menu_->menuAction()->setObjectName(QStringLiteral("MethodMenu"));
    group_ = new QActionGroup(this); // exclusive: one item checked at a time
    for (int kind = dmR0At20; kind <= dmConductor90; ++kind) {
        QAction* item = menu_->addAction(
            WithMnemonic(Utf8(kDropMethodCaptions.at(kind)), kMethodMnemonics[kind]));
        item->setObjectName(QString::fromLatin1(kMethodItemNames[kind]));
        item->setCheckable(true);
        item->setChecked(kind == settings_.method.kind);
        item->setData(kind);
        group_->addAction(item);
    }
    connect(group_, &QActionGroup::triggered, this, &TMethodMenu::ChooseMethod);

    menu_->addSeparator();
    MethodReactance = menu_->addAction(QString());
    MethodReactance->setObjectName(QStringLiteral("MethodReactance"));
    connect(MethodReactance, &QAction::triggered, this, &TMethodMenu::AskReactance);
    UpdateReactanceItem();
}

void TMethodMenu::UpdateReactanceItem() {
    MethodReactance->setText(QStringLiteral("&Реактивное сопротивление x0 = ") +
                             Utf8(ReactanceText(settings_.method.x0, decimalSeparator_)) +
                             QStringLiteral(" Ом/км…"));
}

void TMethodMenu::TakeMethod(const TDropMethod& method) {
    const TDropMethod before = settings_.method;
    settings_.method = method;
    UpdateReactanceItem();
    if (method == before)
        return;
    emit Changed();
    if (!SameDrops(method, before))
        emit DropsChanged();
}

void TMethodMenu::SetMethod(const TDropMethod& method) {
    for (QAction* item : group_->actions())
        if (item->data().toInt() == method.kind)
            item->setChecked(true);
    TakeMethod(method);
}

void TMethodMenu::ChooseMethod(QAction* item) {
    TakeMethod({static_cast<TDropMethodKind>(item->data().toInt()), settings_.method.x0});
}

void TMethodMenu::AskReactance() {
    QString text = Utf8(ReactanceText(settings_.method.x0, decimalSeparator_));
    TValueReading reading;
    if (!AskReactanceText(text, reading))
        return;
    RunGuarded(dialogs_, &window_, [&] { TakeMethod({settings_.method.kind, *reading.value}); });
}

bool TMethodMenu::AskReactanceText(QString& text, TValueReading& reading) {
    return AskValueText(&window_, dialogs_, QStringLiteral("ReactanceDialog"),
                        QStringLiteral("Реактивное сопротивление x0, Ом/км:"), text,
                        [&](const QString& typed) {
                            reading = ReadReactance(typed.toStdString(), decimalSeparator_);
                            return Utf8(reading.message);
                        });
}

} // namespace linotron
