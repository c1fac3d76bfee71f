#include "files/LineFile.h"

#include "calc/DropMethod.h"
#include "calc/NumberConventions.h"
#include "files/AtomicSave.h"
#include "files/LineFileCapacity.h"
#include "files/LineFileInfo.h"
#include "files/LineFileProtection.h"
#include "widgets/CoreText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_LINUX
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace linotron {

namespace {

// The members of a section object, by TSectionField.
constexpr std::array<const char*, sfVoltage + 1> kFieldNames = {
    "material", "crossSection", "current", "length", "cosPhi", "voltage"};
constexpr const char* kEnabledName = "enabled";

// The typed numbers: the file writes them with "." whatever the window's separator.
bool IsTypedNumber(int field) {
    return field == sfCurrent || field == sfLength || field == sfCosPhi;
}

// Between the window's separator and the file's ".": where the window uses ",", the two
// characters change places, so that a valid number stays valid and an invalid one invalid
// (the number reader treats the other of the two like any foreign character), and a text
// read back is the text written.
QString SwapSeparators(QString text, char decimalSeparator) {
    if (decimalSeparator != ',')
        return text;
    for (QChar& c : text) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return text;
}

[[noreturn]] void Refuse(const QString& reason) {
    throw ELineFileError(reason.toStdString());
}

// Why a path that exists is no file to read: a folder, a named pipe, a device or a socket.
QString NotAFileReason(const QFileInfo& info) {
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    return NotARegularFileReason();
}

// A member's name in «»: an unknown one is the file's text, shortened as messages quote it.
QString Quoted(const QString& name) {
    return QStringLiteral("«") + MessageQuote(name) + QStringLiteral("»");
}

QString SectionName(int section) {
    return QStringLiteral("участок №") + QString::number(section);
}

// Line and column (both from 1, the column in characters) of a byte offset.
QString PositionOf(const QByteArray& bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    const QByteArray before = bytes.left(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = QString::fromUtf8(before.mid(lineStart)).size() + 1;
    return QStringLiteral("строка %1, столбец %2").arg(line).arg(column);
}

QJsonObject ParseDocument(const QByteArray& bytes) {
    if (bytes.size() > kMaxLineFileSize)
        Refuse(QStringLiteral("файл больше 1 МиБ"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // A file that does not even start like a JSON object is some other kind of file.
        const QByteArray start = bytes.trimmed().left(1);
        if (start != "{" && !bytes.startsWith("\xEF\xBB\xBF{"))
            Refuse(QStringLiteral("это не файл линии Линотрона"));
        Refuse(QStringLiteral("файл повреждён: ") + PositionOf(bytes, error.offset) +
               QStringLiteral(" (") + error.errorString() + QStringLiteral(")"));
    }
    if (!document.isObject())
        Refuse(QStringLiteral("это не файл линии Линотрона"));
    return document.object();
}

// A number of the file as a refusal quotes it: every digit it has, the window's separator.
QString NumberText(double number, char decimalSeparator) {
    return Utf8(ExactNumberText(number, decimalSeparator));
}

void CheckFormatAndVersion(const QJsonObject& file, char decimalSeparator) {
    const QJsonValue format = file.value(QStringLiteral("format"));
    if (format.toString() != QLatin1String(kLineFormatName))
        Refuse(QStringLiteral("это не файл линии Линотрона"));
    const QJsonValue version = file.value(QStringLiteral("version"));
    if (!version.isDouble())
        Refuse(QStringLiteral("номер версии формата ") + Quoted(QStringLiteral("version")) +
               QStringLiteral(" должен быть числом"));
    const double number = version.toDouble();
    if (number > kLineFormatVersion && std::floor(number) == number)
        Refuse(QStringLiteral("файл сделан более новой версией программы (версия формата ") +
               NumberText(number, decimalSeparator) + QStringLiteral(")"));
    if (number != kLineFormatVersion)
        Refuse(QStringLiteral("неизвестная версия формата ") +
               NumberText(number, decimalSeparator));
}

// Every member must be one the format knows: a member this version does not know (a later
// version's) cannot be shown, and a save would silently drop it.
void CheckMembers(const QJsonObject& object, std::initializer_list<const char*> known,
                  const QString& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* name : known)
            found = found || it.key() == QLatin1String(name);
        if (!found)
            Refuse(where + QStringLiteral("неизвестный элемент ") + Quoted(it.key()));
    }
}

QString ReadText(const QJsonObject& object, const char* name, int section) {
    const QString where = SectionName(section) + QStringLiteral(": ");
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        Refuse(where + QStringLiteral("нет элемента ") + Quoted(QLatin1String(name)));
    if (!value.isString())
        Refuse(where + Quoted(QLatin1String(name)) + QStringLiteral(" должен быть строкой"));
    QString text = value.toString();
    if (text.size() > kMaxFieldLength)
        Refuse(where + QStringLiteral("текст ") + Quoted(QLatin1String(name)) +
               QStringLiteral(" длиннее %1 знаков, которые вмещает поле").arg(kMaxFieldLength));
    return text;
}

TSectionEntry ReadSection(const QJsonValue& value, int section, char decimalSeparator) {
    const QString where = SectionName(section) + QStringLiteral(": ");
    if (!value.isObject())
        Refuse(where + QStringLiteral("участок должен быть объектом JSON"));
    const QJsonObject object = value.toObject();
    CheckMembers(object,
                 {kEnabledName, kFieldNames[0], kFieldNames[1], kFieldNames[2], kFieldNames[3],
                  kFieldNames[4], kFieldNames[5]},
                 where);
    TSectionEntry entry;
    const QJsonValue enabled = object.value(QLatin1String(kEnabledName));
    if (enabled.isUndefined())
        Refuse(where + QStringLiteral("нет элемента ") + Quoted(QLatin1String(kEnabledName)));
    if (!enabled.isBool())
        Refuse(where + Quoted(QLatin1String(kEnabledName)) +
               QStringLiteral(" должен быть true или false"));
    entry.enabled = enabled.toBool();
    for (int field = sfMaterial; field <= sfVoltage; ++field) {
        const QString text = ReadText(object, kFieldNames.at(field), section);
        entry.texts.at(field) =
            IsTypedNumber(field) ? SwapSeparators(text, decimalSeparator) : text;
    }
    return entry;
}

// What the window can show as the program left it: section 1 is always enabled, the
// enabled sections come one after the other from the top, and a section that was never
// enabled was never typed into.
void CheckSections(const TLine& line) {
    if (!line.sections[0].enabled)
        Refuse(QStringLiteral("участок №1 не может быть закрыт"));
    for (int s = 2; s <= kSectionCount; ++s) {
        const TSectionEntry& entry = line.sections.at(s - 1);
        if (entry.enabled && !line.sections.at(s - 2).enabled)
            Refuse(SectionName(s) + QStringLiteral(" открыт, а ") + SectionName(s - 1) +
                   QStringLiteral(" — нет"));
        if (entry.enabled)
            continue;
        for (const QString& text : entry.texts)
            if (!text.isEmpty())
                Refuse(SectionName(s) + QStringLiteral(" закрыт, но заполнен"));
    }
}

// The norm's member: written only when a norm is checked or the allowance is on, so that a
// line whose total is checked against nothing is written as before the norm existed.
constexpr const char* kNormName = "norm";
constexpr const char* kNormChecks[] = {"none", "table", "custom"}; // by TNormKind

QJsonObject NormObject(const TNorm& norm) {
    QJsonObject object;
    object.insert(QStringLiteral("check"), QLatin1String(kNormChecks[norm.kind]));
    if (norm.kind == nkTable)
        object.insert(QStringLiteral("row"), norm.row + 1);
    if (norm.kind == nkCustom)
        object.insert(QStringLiteral("percent"), norm.percent);
    object.insert(QStringLiteral("allowance"), norm.lengthAllowance);
    return object;
}

TNorm ReadNorm(const QJsonValue& value) {
    const QString where = QStringLiteral("норма: ");
    if (!value.isObject())
        Refuse(where + QStringLiteral("норма должна быть объектом JSON"));
    const QJsonObject object = value.toObject();
    TNorm norm;
    const QString check = object.value(QStringLiteral("check")).toString();
    const auto kind = std::find_if(std::begin(kNormChecks), std::end(kNormChecks),
                                   [&](const char* name) { return check == QLatin1String(name); });
    if (kind == std::end(kNormChecks))
        Refuse(where + Quoted(QStringLiteral("check")) +
               QStringLiteral(" должен быть «none», «table» или «custom»"));
    norm.kind = static_cast<TNormKind>(kind - std::begin(kNormChecks));
    if (norm.kind == nkNone)
        CheckMembers(object, {"check", "allowance"}, where);
    if (norm.kind == nkTable) {
        CheckMembers(object, {"check", "row", "allowance"}, where);
        const QJsonValue row = object.value(QStringLiteral("row"));
        const double number = row.toDouble();
        if (!row.isDouble() || number != std::floor(number) || number < 1 ||
            number > static_cast<double>(kNormRows.size()))
            Refuse(where + Quoted(QStringLiteral("row")) +
                   QStringLiteral(" должен быть строкой таблицы от 1 до %1").arg(kNormRows.size()));
        norm.row = static_cast<int>(number) - 1;
        norm.percent = kNormRows.at(norm.row).percent;
    }
    if (norm.kind == nkCustom) {
        CheckMembers(object, {"check", "percent", "allowance"}, where);
        const QJsonValue percent = object.value(QStringLiteral("percent"));
        if (!percent.isDouble() || !(percent.toDouble() > 0 && percent.toDouble() <= 100))
            Refuse(where + Quoted(QStringLiteral("percent")) +
                   QStringLiteral(" должен быть числом больше 0 и не больше 100"));
        norm.percent = percent.toDouble();
    }
    const QJsonValue allowance = object.value(QStringLiteral("allowance"));
    if (!allowance.isBool())
        Refuse(where + Quoted(QStringLiteral("allowance")) +
               QStringLiteral(" должен быть true или false"));
    norm.lengthAllowance = allowance.toBool();
    return norm;
}

// The method's member: written only when the drops are not computed as the program always
// computed them with x0 at its default, so that such a line is written as before the method
// existed.
constexpr const char* kMethodName = "method";
constexpr const char* kMethodKinds[] = {"r0-20", "annex-g", "conductor-70",
                                        "conductor-90"}; // by TDropMethodKind

QJsonObject MethodObject(const TDropMethod& method) {
    QJsonObject object;
    object.insert(QStringLiteral("resistance"), QLatin1String(kMethodKinds[method.kind]));
    object.insert(QStringLiteral("x0"), method.x0);
    return object;
}

TDropMethod ReadMethod(const QJsonValue& value, char decimalSeparator) {
    const QString where = QStringLiteral("расчёт: ");
    if (!value.isObject())
        Refuse(where + QStringLiteral("расчёт должен быть объектом JSON"));
    const QJsonObject object = value.toObject();
    CheckMembers(object, {"resistance", "x0"}, where);
    TDropMethod method;
    const QString resistance = object.value(QStringLiteral("resistance")).toString();
    const auto kind =
        std::find_if(std::begin(kMethodKinds), std::end(kMethodKinds),
                     [&](const char* name) { return resistance == QLatin1String(name); });
    if (kind == std::end(kMethodKinds))
        Refuse(
            where + Quoted(QStringLiteral("resistance")) +
            QStringLiteral(" должен быть «r0-20», «annex-g», «conductor-70» или «conductor-90»"));
    method.kind = static_cast<TDropMethodKind>(kind - std::begin(kMethodKinds));
    // As the menu takes it: a tiny x0 (5e-324) would be shown with hundreds of zeros.
    const QJsonValue x0 = object.value(QStringLiteral("x0"));
    if (!x0.isDouble() || !ReactanceAccepted(x0.toDouble()))
        Refuse(where + Quoted(QStringLiteral("x0")) +
               QStringLiteral(" должен быть числом 0 или от ") +
               NumberText(kMinReactance, decimalSeparator) + QStringLiteral(" до ") +
               NumberText(kMaxReactance, decimalSeparator));
    method.x0 = x0.toDouble() == 0 ? 0.0 : x0.toDouble(); // -0 is 0
    return method;
}

#ifdef Q_OS_UNIX
// A file of the kernel's: regular by its type, but its content is made as it is read.
const char* const kKernelFileReason = "это не обычный файл (файл ядра системы, как в /proc и /sys)";

// The kernel's own file systems, whose files may wait on a read for ever (/proc/kmsg, the
// tracing pipes) or act when read (firmware variables, hardware registers): never read.
bool OnKernelFileSystem(int descriptor) {
#ifdef Q_OS_LINUX
    struct statfs system {};
    if (::fstatfs(descriptor, &system) != 0)
        return false;
    // The magic numbers are 32 bits wide, f_type a signed word of the platform's.
    constexpr std::uint32_t kKernelFileSystems[] = {PROC_SUPER_MAGIC, SYSFS_MAGIC,
                                                    DEBUGFS_MAGIC,    TRACEFS_MAGIC,
                                                    SECURITYFS_MAGIC, EFIVARFS_MAGIC};
    const auto kind = static_cast<std::uint32_t>(system.f_type);
    return std::find(std::begin(kKernelFileSystems), std::end(kKernelFileSystems), kind) !=
           std::end(kKernelFileSystems);
#else
    Q_UNUSED(descriptor);
#endif
    return false;
}

// A descriptor closed however the read ends.
class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~TDescriptor() { ::close(descriptor_); }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads a regular file so that the thread never waits. Without O_NONBLOCK, opening a FIFO
// waits for a writer, for ever; it stays set for the reads, so that a file that would make a
// reader wait fails instead. The descriptor's own type is asked again, for a file replaced
// since the question before it was opened. At most the size the file states and one byte more
// are read: a file on disk holds no more, and one that gives more (the kernel's files state
// 0) is no file whose content stands still.
QByteArray ReadUnixRegularFile(const QString& path, qsizetype limit) {
    const int opened =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        Refuse(qt_error_string(errno));
    const TDescriptor descriptor(opened);
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        Refuse(NotAFileReason(QFileInfo(path)));
    if (OnKernelFileSystem(descriptor.Get()))
        Refuse(QString::fromUtf8(kKernelFileReason));
    const qsizetype stated = static_cast<qsizetype>(status.st_size);
    const qsizetype wanted = stated < limit ? stated + 1 : limit;
    QByteArray bytes(wanted, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < wanted) {
        const ssize_t n =
            ::read(descriptor.Get(), bytes.data() + got, static_cast<size_t>(wanted - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            Refuse(QString::fromUtf8(kKernelFileReason));
        if (n < 0)
            Refuse(qt_error_string(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > stated)
        Refuse(QStringLiteral(
            "в файле больше, чем его размер (файл ядра системы или файл, который сейчас пишется)"));
    bytes.truncate(got);
    return bytes;
}
#endif

} // namespace

TLine StartLine() {
    TLine line;
    line.sections[0].enabled = true;
    return line;
}

QByteArray WriteLineFile(const TLine& line, char decimalSeparator) {
    QJsonArray sections;
    for (const TSectionEntry& entry : line.sections) {
        QJsonObject section;
        section.insert(QLatin1String(kEnabledName), entry.enabled);
        for (int field = sfMaterial; field <= sfVoltage; ++field) {
            const QString& text = entry.texts.at(field);
            section.insert(QLatin1String(kFieldNames.at(field)),
                           IsTypedNumber(field) ? SwapSeparators(text, decimalSeparator) : text);
        }
        sections.append(section);
    }
    QJsonObject file;
    file.insert(QStringLiteral("format"), QLatin1String(kLineFormatName));
    file.insert(QStringLiteral("version"), kLineFormatVersion);
    file.insert(QStringLiteral("sections"), sections);
    const TLineSettings& settings = line.settings;
    if (settings.norm != TNorm())
        file.insert(QLatin1String(kNormName), NormObject(settings.norm));
    if (settings.method != TDropMethod())
        file.insert(QLatin1String(kMethodName), MethodObject(settings.method));
    if (settings.capacity.on) // the conditions only while the check is on
        file.insert(QLatin1String(kCapacityName), CapacityValue(settings.capacity.installations));
    if (settings.protection.on) // the device only while the check is on
        file.insert(QLatin1String(kProtectionName), ProtectionValue(settings.protection.device));
    if (!settings.info.Empty())
        file.insert(QLatin1String(kInfoName), InfoValue(settings.info));
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

TLine ParseLineFile(const QByteArray& bytes, char decimalSeparator) {
    const QJsonObject file = ParseDocument(bytes);
    CheckFormatAndVersion(file, decimalSeparator);
    CheckMembers(file,
                 {"format", "version", "sections", kNormName, kMethodName, kCapacityName,
                  kProtectionName, kInfoName},
                 QString());
    const QJsonValue sections = file.value(QStringLiteral("sections"));
    if (sections.isUndefined())
        Refuse(QStringLiteral("нет элемента ") + Quoted(QStringLiteral("sections")));
    if (!sections.isArray())
        Refuse(Quoted(QStringLiteral("sections")) + QStringLiteral(" должен быть списком"));
    const QJsonArray list = sections.toArray();
    if (list.size() > kSectionCount)
        Refuse(QStringLiteral("участков больше пяти (%1)").arg(list.size()));
    // Sections the file leaves out are as at start-up.
    TLine line = StartLine();
    for (qsizetype i = 0; i < list.size(); ++i)
        line.sections.at(i) = ReadSection(list.at(i), static_cast<int>(i) + 1, decimalSeparator);
    CheckSections(line);
    if (const QJsonValue norm = file.value(QLatin1String(kNormName)); !norm.isUndefined())
        line.settings.norm = ReadNorm(norm);
    if (const QJsonValue method = file.value(QLatin1String(kMethodName)); !method.isUndefined())
        line.settings.method = ReadMethod(method, decimalSeparator);
    if (const QJsonValue capacity = file.value(QLatin1String(kCapacityName));
        !capacity.isUndefined())
        line.settings.capacity = {true, ReadCapacity(capacity, decimalSeparator)};
    if (const QJsonValue protection = file.value(QLatin1String(kProtectionName));
        !protection.isUndefined())
        line.settings.protection = {true, ReadProtection(protection, decimalSeparator)};
    if (const QJsonValue info = file.value(QLatin1String(kInfoName)); !info.isUndefined())
        line.settings.info = ReadInfo(info);
    return line;
}

QByteArray ReadRegularFile(const QString& path, qsizetype limit) {
    // Asked first, so that nothing else is ever opened: opening a device may act on it.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        Refuse(NotAFileReason(info));
#ifdef Q_OS_UNIX
    return ReadUnixRegularFile(path, limit);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(file.errorString());
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        Refuse(file.errorString());
    return bytes;
#endif
}

TLine ReadLineFile(const QString& path, char decimalSeparator, QByteArray* bytesRead) {
    try {
        // One byte more than the limit tells a file that is too large without reading all of it.
        const QByteArray bytes = ReadRegularFile(path, kMaxLineFileSize + 1);
        TLine line = ParseLineFile(bytes, decimalSeparator);
        if (bytesRead)
            *bytesRead = bytes;
        return line;
    } catch (const ELineFileError& e) {
        throw ELineFileError((QStringLiteral("Файл ") + QuotedFileName(path) +
                              QStringLiteral(" не открыт: ") + QString::fromUtf8(e.what()))
                                 .toStdString());
    }
}

} // namespace linotron
