#include "ui/ProtectionDialog.h"

#include "calc/NumberConventions.h"
#include "calc/ProtectionReading.h"
#include "texts/ProtectionChoices.h"
#include "ui/TransformerDialog.h"
#include "widgets/CoreText.h"
#include "widgets/NamedList.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace linotron {

namespace {

// Every digit held, so that «ОК» on an unedited field reads back the very value it holds.
QString NumberText(double value, char separator) {
    return Utf8(ExactNumberText(value, separator));
}

// A field named for tests, with its label's words for screen readers; the label's mnemonic
// takes the focus to it.
template <typename Widget> Widget* Field(QWidget* parent, const char* name) {
    auto* field = new Widget(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

void AddRow(QFormLayout& form, const QString& caption, QWidget* field, QLayout* row = nullptr) {
    SetAccessibleName(field, QString(caption).remove(u'&'));
    auto* label = new QLabel(caption, form.parentWidget());
    label->setBuddy(field);
    if (row)
        form.addRow(label, row);
    else
        form.addRow(label, field);
}

void AddEntries(QComboBox& list, std::span<const std::string_view> names) {
    for (const std::string_view name : names)
        list.addItem(Utf8(name));
}

QLabel* Note(QWidget* parent, const char* name, std::string_view text) {
    auto* note = new QLabel(Utf8(text), parent);
    note->setObjectName(QLatin1String(name));
    note->setTextFormat(Qt::PlainText);
    return note;
}

// A number's field, a few digits wide.
void NarrowNumber(QWidget& field) {
    field.setMinimumWidth(field.fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
}

} // namespace

TProtectionDialog::TProtectionDialog(const TProtectionSettings& settings,
                                     std::optional<double> current, IDialogs& dialogs,
                                     char decimalSeparator, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), decimalSeparator_(decimalSeparator), current_(current),
      settings_(settings) {
    setObjectName(QStringLiteral("ProtectionDialog"));
    setWindowTitle(QStringLiteral("Защита линии"));

    auto* system = Note(this, "ProtectionSystem", kTnSystemNote);
    system->setWordWrap(true);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint); // numbers stay narrow
    BuildFields(*form);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ProtectionOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ProtectionCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TProtectionDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(system);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowNotes();
    device_->setFocus();
}

void TProtectionDialog::BuildFields(QFormLayout& form) {
    const char separator = decimalSeparator_;
    device_ = Field<TNamedList>(this, "ProtectionDevice");
    AddEntries(*device_, kProtectiveDeviceNames);
    device_->setCurrentIndex(settings_.device);
    AddRow(form, QStringLiteral("&Аппарат защиты"), device_);

    rating_ = Field<TNamedList>(this, "ProtectionRating");
    rating_->setEditable(true);
    rating_->setInsertPolicy(QComboBox::NoInsert); // a rating typed is not one of the device's
    for (const int rating : RatingsOf(settings_.device))
        rating_->addItem(QString::number(rating));
    rating_->setCurrentIndex(rating_->findText(NumberText(settings_.ratedCurrent, separator)));
    rating_->setEditText(NumberText(settings_.ratedCurrent, separator));
    NarrowNumber(*rating_);
    AddRow(form, QStringLiteral("&Номинальный ток In, А"), rating_);

    circuit_ = Field<TNamedList>(this, "ProtectionCircuit");
    AddEntries(*circuit_, kCircuitKindNames);
    circuit_->setCurrentIndex(settings_.circuit);
    auto* timeCaption = new QLabel(QStringLiteral("время по табл. 41.1:"), this);
    time_ = Note(
        this, "ProtectionTime",
        DisconnectionTimeText(RequiredTime(settings_.circuit, settings_.ratedCurrent), separator));
    time_->setAccessibleName(QStringLiteral("Время отключения по таблице 41.1"));
    timeCaption->setBuddy(circuit_);
    AddRow(form, QStringLiteral("&Цепь"), circuit_, Beside(circuit_, timeCaption, time_));

    trip_ = Field<QLineEdit>(this, "ProtectionTrip");
    trip_->setText(NumberText(settings_.tripCurrent, separator));
    NarrowNumber(*trip_);
    tripNote_ = Note(this, "ProtectionTripNote", kMakersFigureNote);
    if (const auto filled =
            DefaultTripCurrent(settings_.device, settings_.ratedCurrent, settings_.circuit);
        filled && filled->source == tsMakersFigure && filled->amperes == settings_.tripCurrent)
        makersTrip_ = trip_->text();
    AddRow(form, QStringLiteral("&Ток срабатывания Ia, А"), trip_, Beside(trip_, tripNote_));

    external_ = Field<QLineEdit>(this, "ProtectionExternal");
    external_->setPlaceholderText(Utf8(kUnknownImpedance));
    if (settings_.externalImpedance) {
        external_->setText(NumberText(*settings_.externalImpedance, separator));
        if (settings_.externalEstimated)
            estimatedExternal_ = external_->text();
    }
    NarrowNumber(*external_);
    transformer_ = Field<QPushButton>(this, "ProtectionTransformer");
    transformer_->setText(QStringLiteral("&По трансформатору…"));
    transformer_->setAutoDefault(false); // Enter in a field is «ОК»
    estimate_ = Note(this, "ProtectionEstimate", kEstimateNote);
    AddRow(form, QStringLiteral("&Сопротивление петли фаза–PE до начала линии Zвнеш, Ом"),
           external_, Beside(external_, transformer_, estimate_));

    pe_ = Field<TNamedList>(this, "ProtectionPe");
    AddEntries(*pe_, kPeChoiceNames);
    pe_->setCurrentIndex(settings_.pe);
    AddRow(form, QStringLiteral("&Защитный проводник PE"), pe_);

    letThrough_ = Field<QLineEdit>(this, "ProtectionLetThrough");
    if (settings_.letThrough)
        letThrough_->setText(NumberText(*settings_.letThrough, separator));
    NarrowNumber(*letThrough_);
    AddRow(form, QStringLiteral("&I²t аппарата, А²·с"), letThrough_);

    // Connected once the held values are shown, which are not filled in anew.
    connect(device_, &QComboBox::currentIndexChanged, this,
            &TProtectionDialog::ProtectionDeviceChange);
    connect(rating_, &QComboBox::editTextChanged, this, &TProtectionDialog::ProtectionRatingChange);
    connect(circuit_, &QComboBox::currentIndexChanged, this,
            &TProtectionDialog::ProtectionCircuitChange);
    connect(trip_, &QLineEdit::textChanged, this, &TProtectionDialog::ProtectionTripChange);
    connect(external_, &QLineEdit::textChanged, this, &TProtectionDialog::ProtectionExternalChange);
    connect(transformer_, &QPushButton::clicked, this,
            &TProtectionDialog::ProtectionTransformerClick);
}

QLayout* TProtectionDialog::Beside(QWidget* field, QWidget* other, QWidget* third) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(other);
    if (third)
        row->addWidget(third);
    row->addStretch();
    return row;
}

std::optional<double> TProtectionDialog::RatingShown() const {
    return ParseProtectionValue(pfRatedCurrent, rating_->currentText().toStdString(),
                                decimalSeparator_)
        .value;
}

void TProtectionDialog::ShowRatings(double rating) {
    const auto device = static_cast<TProtectiveDevice>(device_->currentIndex());
    const std::vector<int> ratings = RatingsOf(device);
    double shown = rating;
    if (std::ranges::find(ratings, rating) == ratings.end())
        shown = current_ ? DefaultRatedCurrent(device, *current_).value_or(ratings.back())
                         : ratings.front();
    const QSignalBlocker quiet(rating_); // filled in anew once, below
    rating_->clear();
    for (const int r : ratings)
        rating_->addItem(QString::number(r));
    rating_->setCurrentIndex(rating_->findText(NumberText(shown, decimalSeparator_)));
    rating_->setEditText(NumberText(shown, decimalSeparator_));
}

void TProtectionDialog::ProtectionDeviceChange() {
    // A rating the new device also has stays; any other gives way to the device's default.
    ShowRatings(RatingShown().value_or(0));
    Refill();
}

void TProtectionDialog::ProtectionRatingChange() {
    Refill();
}

void TProtectionDialog::ProtectionCircuitChange() {
    Refill();
}

void TProtectionDialog::ProtectionTripChange() {
    ShowNotes();
}

void TProtectionDialog::ProtectionExternalChange() {
    ShowNotes();
}

void TProtectionDialog::Refill() {
    const std::optional<double> rating = RatingShown();
    if (!rating) {
        time_->clear(); // until the rating reads as one
        return;
    }
    const auto device = static_cast<TProtectiveDevice>(device_->currentIndex());
    const auto circuit = static_cast<TCircuitKind>(circuit_->currentIndex());
    time_->setText(Utf8(DisconnectionTimeText(RequiredTime(circuit, *rating), decimalSeparator_)));
    const std::optional<TTripCurrent> trip = DefaultTripCurrent(device, *rating, circuit);
    makersTrip_.clear();
    if (!trip) {
        trip_->clear(); // no figure to offer: the user types the device's own
        trip_->setPlaceholderText(Utf8(kNoTripDataNote));
        return;
    }
    trip_->setPlaceholderText(QString());
    const QString text = NumberText(trip->amperes, decimalSeparator_);
    if (trip->source == tsMakersFigure)
        makersTrip_ = text;
    trip_->setText(text);
    ShowNotes();
}

void TProtectionDialog::ShowNotes() {
    tripNote_->setVisible(!makersTrip_.isEmpty() && trip_->text() == makersTrip_);
    estimate_->setVisible(Estimated());
}

bool TProtectionDialog::Estimated() const {
    return !estimatedExternal_.isEmpty() && external_->text() == estimatedExternal_;
}

void TProtectionDialog::ProtectionTransformerClick() {
    TTransformerDialog dialog(dialogs_, decimalSeparator_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TSourceImpedance& impedance = dialog.Impedance();
    const QString text = NumberText(static_cast<double>(impedance.zt3), decimalSeparator_);
    estimatedExternal_ = impedance.estimate ? text : QString();
    external_->setText(text);
    ShowNotes();
    external_->setFocus();
}

void TProtectionDialog::OkClick() {
    const auto read = [this](TProtectionField field, const QString& text, TValueReading& reading) {
        reading = ReadProtectionValue(field, text.toStdString(), decimalSeparator_);
        if (!reading.message.empty())
            dialogs_.ShowMessage(this, Utf8(reading.message));
        return reading.message.empty();
    };
    TValueReading rating, trip, external, letThrough;
    if (!read(pfRatedCurrent, rating_->currentText(), rating) ||
        !read(pfTripCurrent, trip_->text(), trip) ||
        !read(pfExternalImpedance, external_->text(), external) ||
        !read(pfLetThrough, letThrough_->text(), letThrough))
        return;
    settings_.device = static_cast<TProtectiveDevice>(device_->currentIndex());
    settings_.ratedCurrent = *rating.value;
    settings_.circuit = static_cast<TCircuitKind>(circuit_->currentIndex());
    settings_.tripCurrent = *trip.value;
    settings_.externalImpedance = external.value;
    settings_.externalEstimated = external.value && Estimated();
    settings_.pe = static_cast<TPeChoice>(pe_->currentIndex());
    settings_.letThrough = letThrough.value;
    accept();
}

} // namespace linotron
