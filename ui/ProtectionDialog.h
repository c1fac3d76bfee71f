#pragma once

#include "calc/Protection.h"
#include "widgets/Dialogs.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace linotron {

// «Защита линии»: the device at the origin of the line (its kind, In, Ia, I²t), the circuit it
// protects with the time Table 41.1 requires, the loop up to the origin Zвнеш (typed, or from
// the transformer) and the protective conductors. A changed device, rating or circuit fills in
// Ia anew; a Y/Yн transformer's Zвнеш is marked «оценка» while the field holds it. «ОК» reads
// every number with the window's rules and accepts only when all are valid (a refused field
// shows its sentence in a box and the dialog stays); «Отмена» and Esc change nothing.
class TProtectionDialog : public QDialog {
    Q_OBJECT

public:
    // `current` is that of section 1 in the window's last run, for the default rating of
    // another device; none without one.
    TProtectionDialog(const TProtectionSettings& settings, std::optional<double> current,
                      IDialogs& dialogs, char decimalSeparator, QWidget* parent);

    // The values read by «ОК».
    const TProtectionSettings& Settings() const { return settings_; }

private:
    void BuildFields(QFormLayout& form);
    QLayout* Beside(QWidget* field, QWidget* other, QWidget* third = nullptr);
    // The ratings of the device in the list; `rating` stays the text when the device has it,
    // else its default for the current.
    void ShowRatings(double rating);
    void ProtectionDeviceChange();
    void ProtectionRatingChange();
    void ProtectionCircuitChange();
    void ProtectionTripChange();
    void ProtectionExternalChange();
    void ProtectionTransformerClick();
    void OkClick();
    // Ia anew from the device, the rating (when it reads as one) and the circuit, with the
    // time beside the circuit.
    void Refill();
    std::optional<double> RatingShown() const;
    // The notes beside Ia and Zвнеш, while the fields hold what was filled in.
    void ShowNotes();
    // Zвнеш is the Y/Yн estimate filled in.
    bool Estimated() const;

    IDialogs& dialogs_;
    const char decimalSeparator_;
    const std::optional<double> current_;
    TProtectionSettings settings_;
    QComboBox* device_ = nullptr;
    QComboBox* rating_ = nullptr;
    QComboBox* circuit_ = nullptr;
    QLabel* time_ = nullptr;
    QLineEdit* trip_ = nullptr;
    QLabel* tripNote_ = nullptr;
    QLineEdit* external_ = nullptr;
    QPushButton* transformer_ = nullptr;
    QLabel* estimate_ = nullptr;
    QComboBox* pe_ = nullptr;
    QLineEdit* letThrough_ = nullptr;
    // What was filled in: Ia by Refill when it is one maker's figure, Zвнеш by a Y/Yн estimate;
    // empty when not.
    QString makersTrip_;
    QString estimatedExternal_;
};

} // namespace linotron
