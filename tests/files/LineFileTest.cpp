// The line file format without widgets: what is written, what reads back, what is refused
// and why, and the atomic save.
#include "files/LineFile.h"
#include "files/AtomicSave.h"
#include "tests/support/FailingDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
#include "tests/support/Fifo.h"
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include "tests/support/KernelFiles.h"

#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace linotron;

namespace {

// A line as a user leaves it: sections 1 and 2 filled and enabled, section 3 enabled and
// partly typed, 4 and 5 locked.
TLine TypicalLine(char separator) {
    const QString cosPhi = separator == ',' ? "0,9" : "0.9";
    TLine line = StartLine();
    line.sections[0].texts = {"Алюминий", "240", "100", "200", cosPhi, "380"};
    line.sections[1] = {{"Медь", "2.5", "16", "35", "1", "220"}, true};
    line.sections[2] = {{"Медь", "", "7", "", "", ""}, true};
    return line;
}

// What only pasting puts into a field: letters, blanks, line breaks, a NUL, characters
// beyond the basic plane, a lone surrogate, the longest text a field holds.
TLine PastedLine() {
    TLine line = StartLine();
    line.sections[0].texts = {
        " Медь\n", QString("ток") + QChar(0) + "1", "12.5abc",
        "\r\n\t",  QString::fromUtf8("😀½€"),        QString(QChar(0xD800)) + "x"};
    line.sections[1] = {{QString(kMaxFieldLength, u'9'), "\"\\/", "1,2,3", "-0", "1e308", ","},
                        true};
    return line;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// How the boxes begin: the file named as the platform writes paths.
std::string Named(const char* what, const QString& path, const char* how) {
    return (QString::fromUtf8(what) + " «" + QDir::toNativeSeparators(path) + "» " +
            QString::fromUtf8(how) + ": ")
        .toStdString();
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 && text.size() > start.size();
}

std::string RefusalOf(const QByteArray& bytes, char separator = ',') {
    try {
        ParseLineFile(bytes, separator);
    } catch (const ELineFileError& e) {
        return e.what();
    }
    return "(opened)";
}

// A valid file's text with one piece replaced.
QByteArray Edited(const char* from, const char* to) {
    QByteArray bytes = WriteLineFile(TypicalLine('.'), '.');
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

// A valid file with a norm member of the given JSON text.
QByteArray WithNorm(const char* norm) {
    return Edited("\"version\": 1", (std::string("\"version\": 1, \"norm\": ") + norm).c_str());
}

// A valid file with a method member of the given JSON text.
QByteArray WithMethod(const char* method) {
    return Edited("\"version\": 1", (std::string("\"version\": 1, \"method\": ") + method).c_str());
}

// A valid file with a member of the given name and JSON text.
QByteArray WithMember(const char* name, const char* json) {
    return Edited("\"version\": 1",
                  (std::string("\"version\": 1, \"") + name + "\": " + json).c_str());
}

// A valid file whose line checks the capacity under the start-up conditions, with one piece
// replaced.
QByteArray CapacityEdited(const char* from, const char* to) {
    TLine line = TypicalLine('.');
    line.settings.capacity = {true, TInstallations{}};
    QByteArray bytes = WriteLineFile(line, '.');
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

// The same file with the first section's conditions replaced.
QByteArray FirstConditionsAs(const QJsonValue& value) {
    QJsonObject file = QJsonDocument::fromJson(CapacityEdited("{", "{")).object();
    QJsonArray conditions = file.value("capacity").toArray();
    conditions.replace(0, value);
    file.insert("capacity", conditions);
    return QJsonDocument(file).toJson();
}

// A valid file whose line checks the protection with a C16 on a known loop, with one piece
// replaced.
QByteArray ProtectionEdited(const char* from, const char* to) {
    TLine line = TypicalLine('.');
    line.settings.protection.on = true;
    line.settings.protection.device.externalImpedance = 0.3;
    line.settings.protection.device.letThrough = 40000;
    QByteArray bytes = WriteLineFile(line, '.');
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

// The same file with the member replaced.
QByteArray ProtectionAs(const QJsonValue& value) {
    QJsonObject file = QJsonDocument::fromJson(ProtectionEdited("{", "{")).object();
    file.insert("protection", value);
    return QJsonDocument(file).toJson();
}

} // namespace

TEST(LineFile, WhatIsWrittenReadsBackUnderTheSameSettings) {
    for (const char separator : {',', '.'}) {
        for (const TLine& line : {StartLine(), TypicalLine(separator), PastedLine()}) {
            const QByteArray bytes = WriteLineFile(line, separator);
            EXPECT_EQ(ParseLineFile(bytes, separator), line) << bytes.left(400).toStdString();
            // Written again, byte for byte the same file.
            EXPECT_EQ(WriteLineFile(ParseLineFile(bytes, separator), separator), bytes);
        }
    }
}

// The norm the total is checked against goes with the line; a line checked against nothing is
// written as it was before norms existed.
TEST(LineFile, TheNormGoesWithTheLine) {
    const TNorm norms[] = {
        {nkTable, 1, 5, false},   {nkTable, 3, 8, true}, {nkCustom, 0, 4.25, false},
        {nkCustom, 0, 100, true}, {nkNone, 0, 0, true},
    };
    for (const TNorm& norm : norms) {
        for (const char separator : {',', '.'}) {
            TLine line = TypicalLine(separator);
            line.settings.norm = norm;
            const QByteArray bytes = WriteLineFile(line, separator);
            EXPECT_TRUE(bytes.contains("\"norm\": {")) << bytes.toStdString();
            EXPECT_EQ(ParseLineFile(bytes, separator), line) << bytes.toStdString();
            EXPECT_EQ(ParseLineFile(bytes, separator == ',' ? '.' : ',').settings.norm, norm);
        }
    }
    EXPECT_FALSE(WriteLineFile(TypicalLine(','), ',').contains("norm"));
    TLine row = TypicalLine('.');
    row.settings.norm = {nkTable, 1, 5, false};
    EXPECT_TRUE(WriteLineFile(row, '.').contains(
        "\"norm\": {\n        \"allowance\": false,\n        \"check\": \"table\",\n"
        "        \"row\": 2\n    }"));
    const TLine read =
        ParseLineFile(WithNorm(R"({"check": "custom", "percent": 2.5, "allowance": true})"), '.');
    EXPECT_EQ(read.settings.norm, (TNorm{nkCustom, 0, 2.5, true}));
}

// The method of the drops goes with the line; a line computed as the program always computed
// it, with x0 at its default, is written as it was before the methods existed.
TEST(LineFile, TheMethodGoesWithTheLine) {
    const TDropMethod methods[] = {
        {dmAnnexG, 0.08},   {dmConductor70, 0.08},  {dmConductor90, 0.08}, {dmAnnexG, 0},
        {dmConductor70, 1}, {dmConductor90, 0.075}, {dmR0At20, 0.1},
    };
    for (const TDropMethod& method : methods) {
        for (const char separator : {',', '.'}) {
            TLine line = TypicalLine(separator);
            line.settings.method = method;
            line.settings.norm = {nkTable, 1, 5, false};
            const QByteArray bytes = WriteLineFile(line, separator);
            EXPECT_TRUE(bytes.contains("\"method\": {")) << bytes.toStdString();
            EXPECT_EQ(ParseLineFile(bytes, separator), line) << bytes.toStdString();
            EXPECT_EQ(ParseLineFile(bytes, separator == ',' ? '.' : ',').settings.method, method);
            EXPECT_EQ(WriteLineFile(ParseLineFile(bytes, separator), separator), bytes);
        }
    }
    EXPECT_FALSE(WriteLineFile(TypicalLine(','), ',').contains("method"));
    TLine annexG = TypicalLine('.');
    annexG.settings.method = {dmAnnexG, 0.08};
    EXPECT_TRUE(WriteLineFile(annexG, '.')
                    .contains("\"method\": {\n        \"resistance\": \"annex-g\",\n        "
                              "\"x0\": 0.08\n    },"));
    EXPECT_EQ(ParseLineFile(WithMethod(R"({"resistance": "conductor-90", "x0": 0.1})"), ',')
                  .settings.method,
              (TDropMethod{dmConductor90, 0.1}));
    // Today's method spelt out reads as the line without the member, and is written without it.
    const TLine spelt = ParseLineFile(WithMethod(R"({"resistance": "r0-20", "x0": 0.08})"), '.');
    EXPECT_EQ(spelt, TypicalLine('.'));
}

// The capacity check's conditions go with the line while the check is on; a line without the
// check is written as before it existed.
TEST(LineFile, TheCapacityConditionsGoWithTheLine) {
    TLine line = TypicalLine(',');
    EXPECT_FALSE(WriteLineFile(line, ',').contains("capacity"));
    TInstallations installations{};
    installations[1] = {imD1, inXlpe, 32.5, 3, grTouching, 1.2};
    installations[2] = {imC, inPvc, 45, 12, grWall, 2.5};
    installations[3] = {imGVertical, inXlpe, 80, 1, grBunched, 2.5};
    installations[4] = {imFFlat, inPvc, 10, 20, grLadder, 2.5};
    line.settings.capacity = {true, installations};
    const QByteArray bytes = WriteLineFile(line, ',');
    EXPECT_TRUE(bytes.contains("\"capacity\": [")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("method": "D1")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("soilResistivity": 1.2)")) << bytes.toStdString();
    EXPECT_EQ(ParseLineFile(bytes, ','), line);
    EXPECT_EQ(ParseLineFile(WriteLineFile(line, ','), ',').settings.capacity.installations,
              installations);
}

struct TRefusal {
    const char* name;
    QByteArray bytes;
    std::string reason;
};

// The protection check's device goes with the line while the check is on, its optional
// values only when given; a line without the check is written as before it existed.
TEST(LineFile, TheProtectionGoesWithTheLine) {
    TLine line = TypicalLine(',');
    line.settings.protection.device.ratedCurrent = 25; // kept only while the check is on
    EXPECT_FALSE(WriteLineFile(line, ',').contains("protection"));
    EXPECT_EQ(ParseLineFile(WriteLineFile(line, ','), ',').settings.protection, TProtectionCheck{});

    line.settings.protection.on = true;
    QByteArray bytes = WriteLineFile(line, ',');
    EXPECT_TRUE(bytes.contains(R"("device": "C")")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("externalImpedance")) << "unknown: the conventional method";
    EXPECT_FALSE(bytes.contains("letThrough"));
    EXPECT_EQ(ParseLineFile(bytes, ','), line);

    TProtectionSettings& device = line.settings.protection.device;
    device = {pdFuseGG, 63, ccDistribution, 320.5, 0.1039, true, peTable54_2, 1.5e5};
    bytes = WriteLineFile(line, ',');
    EXPECT_TRUE(bytes.contains(R"("device": "gG")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("circuit": "distribution")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("pe": "table-54.2")")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(R"("externalEstimated": true)")) << bytes.toStdString();
    const TLine read = ParseLineFile(bytes, ',');
    EXPECT_EQ(read, line);
    EXPECT_EQ(read.settings.protection.device, device);
}

TEST(LineFile, ProtectionRefusalsSayWhy) {
    const std::string where = "защита линии: ";
    const TRefusal refusals[] = {
        {"unknown device", ProtectionEdited(R"("device": "C")", R"("device": "K")"),
         "«device» — неизвестное значение"},
        {"device as a number", ProtectionEdited(R"("device": "C")", R"("device": 3)"),
         "«device» — неизвестное значение"},
        {"unknown circuit",
         ProtectionEdited(R"("circuit": "final-socket-outlets")", R"("circuit": "final")"),
         "«circuit» — неизвестное значение"},
        {"unknown PE", ProtectionEdited(R"("pe": "same-as-phase")", R"("pe": "half")"),
         "«pe» — неизвестное значение"},
        {"In of 0", ProtectionEdited(R"("ratedCurrent": 16)", R"("ratedCurrent": 0)"),
         "«ratedCurrent» должен быть числом больше 0 и не больше 10000"},
        {"In above what the dialog takes",
         ProtectionEdited(R"("ratedCurrent": 16)", R"("ratedCurrent": 10000.5)"),
         "«ratedCurrent» должен быть числом больше 0 и не больше 10000"},
        {"Ia of 0", ProtectionEdited(R"("tripCurrent": 160)", R"("tripCurrent": 0)"),
         "«tripCurrent» должен быть числом больше 0"},
        {"Ia as text", ProtectionEdited(R"("tripCurrent": 160)", R"("tripCurrent": "160")"),
         "«tripCurrent» должен быть числом больше 0"},
        {"negative Zвнеш",
         ProtectionEdited(R"("externalImpedance": 0.3)", R"("externalImpedance": -0.1)"),
         "«externalImpedance» должен быть числом не меньше 0"},
        {"estimate of an unknown loop", ProtectionEdited(R"("externalImpedance": 0.3,)", ""),
         "«externalEstimated» без «externalImpedance»"},
        {"estimate not a flag",
         ProtectionEdited(R"("externalEstimated": false)", R"("externalEstimated": 0)"),
         "«externalEstimated» должен быть true или false"},
        {"I²t of 0", ProtectionEdited(R"("letThrough": 40000)", R"("letThrough": 0)"),
         "«letThrough» должен быть числом больше 0"},
        {"missing In", ProtectionEdited(R"("ratedCurrent": 16,)", ""),
         "нет элемента «ratedCurrent»"},
        {"unknown member", ProtectionEdited(R"("pe": )", R"("k": 1, "pe": )"),
         "неизвестный элемент «k»"},
        {"not an object", ProtectionAs(QJsonArray()), "защита должна быть объектом JSON"},
    };
    for (const TRefusal& r : refusals)
        EXPECT_EQ(RefusalOf(r.bytes), where + r.reason) << r.name;
    // What «Защита линии» takes, a file takes (a typed maker's Ia below In, an In that is no
    // rating of the device), so that a line saved opens again; the edges are taken.
    EXPECT_EQ(RefusalOf(ProtectionEdited(R"("tripCurrent": 160)", R"("tripCurrent": 0.25)")
                            .replace(R"("ratedCurrent": 16)", R"("ratedCurrent": 0.5)")),
              "(opened)");
    EXPECT_EQ(RefusalOf(ProtectionEdited(R"("ratedCurrent": 16)", R"("ratedCurrent": 160)")),
              "(opened)");
    for (const auto& [from, to] :
         {std::pair{R"("tripCurrent": 160)", R"("tripCurrent": 16)"},
          std::pair{R"("ratedCurrent": 16)", R"("ratedCurrent": 125)"},
          std::pair{R"("externalImpedance": 0.3)", R"("externalImpedance": 0)"},
          std::pair{R"("externalImpedance": 0.3)", R"("externalImpedance": 100)"}})
        EXPECT_EQ(RefusalOf(ProtectionEdited(from, to)), "(opened)") << to;
}

// «Сведения о линии» go with the line, only the fields filled in; a line without them is
// written as before they existed, and a file without the member opens with them empty.
TEST(LineFile, TheLinesInformationGoesWithTheLine) {
    EXPECT_FALSE(WriteLineFile(TypicalLine(','), ',').contains("info"));
    TLine line = TypicalLine(',');
    line.settings.info.texts = {"Жилой дом №5 «Береговой»", "", "Иванов И. И."};
    const QByteArray bytes = WriteLineFile(line, ',');
    EXPECT_TRUE(bytes.contains("\"info\": {\n        \"author\": \"Иванов И. И.\",\n        "
                               "\"object\": \"Жилой дом №5 «Береговой»\"\n    },"))
        << bytes.toStdString();
    EXPECT_EQ(ParseLineFile(bytes, ','), line);
    EXPECT_EQ(WriteLineFile(ParseLineFile(bytes, ','), ','), bytes);

    // The longest texts, in characters beyond the basic plane too, and a quote and a backslash.
    TLine longest = TypicalLine('.');
    QString emoji;
    for (int i = 0; i < 200; ++i)
        emoji += QString::fromUtf8("😀");
    longest.settings.info.texts = {QString(200, u'ж').toStdString(), emoji.toStdString(), "\"\\/"};
    EXPECT_EQ(ParseLineFile(WriteLineFile(longest, '.'), '.'), longest);

    // An empty member reads as no information, and is not written again.
    const TLine empty = ParseLineFile(WithMember("info", "{}"), '.');
    EXPECT_TRUE(empty.settings.info.Empty());
    EXPECT_EQ(empty, TypicalLine('.'));
    EXPECT_EQ(
        ParseLineFile(WithMember("info", R"({"designation": "ЩР-1"})"), '.').settings.info.texts,
        (std::array<std::string, kLineInfoFieldCount>{"", "ЩР-1", ""}));
}

TEST(LineFile, NumbersAreTheFilesBusinessNotTheLocales) {
    // Saved under Russian settings, opened under English ones, and back.
    const QByteArray russian = WriteLineFile(TypicalLine(','), ',');
    EXPECT_EQ(russian, WriteLineFile(TypicalLine('.'), '.'));
    EXPECT_TRUE(russian.contains("\"cosPhi\": \"0.9\""));
    EXPECT_EQ(ParseLineFile(russian, '.'), TypicalLine('.'));
    EXPECT_EQ(ParseLineFile(WriteLineFile(TypicalLine('.'), '.'), ','), TypicalLine(','));

    // A text that is no number under Russian settings is none under English ones either,
    // and a list's text is never touched.
    TLine line = StartLine();
    line.sections[0].texts = {"Медь", "1.5", "12.5", "1,2.3", "0,9", "38,0"};
    const QByteArray file = WriteLineFile(line, ',');
    const TLine english = ParseLineFile(file, '.');
    EXPECT_EQ(english.sections[0].texts[sfCrossSection], "1.5");
    EXPECT_EQ(english.sections[0].texts[sfCurrent], "12,5");
    EXPECT_EQ(english.sections[0].texts[sfLength], "1.2,3");
    EXPECT_EQ(english.sections[0].texts[sfCosPhi], "0.9");
    EXPECT_EQ(english.sections[0].texts[sfVoltage], "38,0");
    EXPECT_EQ(ParseLineFile(WriteLineFile(english, '.'), ','), line);
}

TEST(LineFile, TheFormIsPrettyPrintedJsonWithNameAndVersion) {
    const QByteArray bytes = WriteLineFile(TypicalLine(','), ',');
    EXPECT_TRUE(bytes.startsWith("{\n    \"format\": \"linotron-line\",\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\n    \"version\": 1\n"));
    EXPECT_TRUE(bytes.contains("\"material\": \"Алюминий\""));
    EXPECT_TRUE(bytes.endsWith("}\n"));
}

TEST(LineFile, TheExampleInDocsIsWhatTheProgramWrites) {
    const QByteArray example = ReadAll(QStringLiteral(LINOTRON_DOCS_DIR "/example.linotron"));
    const TLine line = ParseLineFile(example, ',');
    EXPECT_EQ(line, TypicalLine(','));
    EXPECT_EQ(WriteLineFile(line, ','), example);
}

TEST(LineFile, SectionsLeftOutAreAsAtStartUp) {
    EXPECT_EQ(ParseLineFile(R"({"format": "linotron-line", "version": 1, "sections": []})", ','),
              StartLine());
    const TLine one = ParseLineFile(R"({"format": "linotron-line", "version": 1, "sections": [
        {"enabled": true, "material": "Медь", "crossSection": "16", "current": "1",
         "length": "2", "cosPhi": "0.5", "voltage": "220"}]})",
                                    ',');
    EXPECT_EQ(one.sections[0].texts[sfCosPhi], "0,5");
    EXPECT_EQ(one.sections[1], TSectionEntry());
}

TEST(LineFile, RefusalsSayWhy) {
    const QByteArray tooLong =
        Edited("\"current\": \"100\"",
               ("\"current\": \"" + std::string(kMaxFieldLength + 1, '1') + "\"").c_str());
    QByteArray sixSections = WriteLineFile(StartLine(), '.');
    const qsizetype open = sixSections.indexOf('[') + 1;
    sixSections.insert(open,
                       sixSections.mid(open, sixSections.indexOf('}', open) - open + 1) + ",");
    const std::string longName = std::string(5000, 'x') + std::string(5000, 'y');
    const std::string x0Range = "расчёт: «x0» должен быть числом 0 или от 0,0001 до 1";
    const TRefusal refusals[] = {
        {"not JSON", "Hello, world\n", "это не файл линии Линотрона"},
        {"empty file", "", "это не файл линии Линотрона"},
        {"a JSON list", "[1, 2]", "это не файл линии Линотрона"},
        {"another format", Edited("linotron-line", "linotron-norm"), "это не файл линии Линотрона"},
        {"no format", R"({"version": 1, "sections": []})", "это не файл линии Линотрона"},
        {"newer version", Edited("\"version\": 1", "\"version\": 2"),
         "файл сделан более новой версией программы (версия формата 2)"},
        {"version 0", Edited("\"version\": 1", "\"version\": 0"), "неизвестная версия формата 0"},
        {"version 1.5", Edited("\"version\": 1", "\"version\": 1.5"),
         "неизвестная версия формата 1,5"}, // the window's separator
        {"version 1.1", Edited("\"version\": 1", "\"version\": 1.1"),
         "неизвестная версия формата 1,1"}, // every digit it has, and no more
        {"version as text", Edited("\"version\": 1", "\"version\": \"1\""),
         "номер версии формата «version» должен быть числом"},
        {"damaged", Edited("\"Медь\",", "\"Медь\""),
         "файл повреждён: строка 20, столбец 14 (unterminated object)"},
        {"cut short", WriteLineFile(StartLine(), '.').left(100), "файл повреждён: строка "},
        {"bad UTF-8", Edited("Медь", "\xff\xfe"),
         "файл повреждён: строка 19, столбец 26 (invalid UTF8 string)"},
        {"unknown member", Edited("\"version\": 1", "\"version\": 1, \"cable\": \"ВВГ\""),
         "неизвестный элемент «cable»"},
        {"a long unknown member",
         Edited("\"version\": 1", ("\"version\": 1, \"" + longName + "\": 1").c_str()),
         "неизвестный элемент «" + std::string(36, 'x') + "…" + std::string(36, 'y') + "»"},
        {"norm not an object", Edited("\"version\": 1", "\"version\": 1, \"norm\": \"ПУЭ\""),
         "норма: норма должна быть объектом JSON"},
        {"norm of an unknown kind", WithNorm(R"({"check": "ПУЭ", "allowance": false})"),
         "норма: «check» должен быть «none», «table» или «custom»"},
        {"norm row 0", WithNorm(R"({"check": "table", "row": 0, "allowance": false})"),
         "норма: «row» должен быть строкой таблицы от 1 до 4"},
        {"norm row 2.5", WithNorm(R"({"check": "table", "row": 2.5, "allowance": false})"),
         "норма: «row» должен быть строкой таблицы от 1 до 4"},
        {"norm of 0 %", WithNorm(R"({"check": "custom", "percent": 0, "allowance": false})"),
         "норма: «percent» должен быть числом больше 0 и не больше 100"},
        {"norm of 101 %", WithNorm(R"({"check": "custom", "percent": 101, "allowance": false})"),
         "норма: «percent» должен быть числом больше 0 и не больше 100"},
        {"norm as text", WithNorm(R"({"check": "custom", "percent": "5", "allowance": false})"),
         "норма: «percent» должен быть числом больше 0 и не больше 100"},
        {"norm without the allowance", WithNorm(R"({"check": "none"})"),
         "норма: «allowance» должен быть true или false"},
        {"a row with a percent",
         WithNorm(R"({"check": "table", "row": 1, "percent": 7, "allowance": false})"),
         "норма: неизвестный элемент «percent»"},
        {"method not an object", WithMethod(R"("ГОСТ")"),
         "расчёт: расчёт должен быть объектом JSON"},
        {"method of an unknown kind", WithMethod(R"({"resistance": "r0-70", "x0": 0.08})"),
         "расчёт: «resistance» должен быть «r0-20», «annex-g», «conductor-70» или «conductor-90»"},
        {"method without x0", WithMethod(R"({"resistance": "annex-g"})"), x0Range},
        {"x0 below 0", WithMethod(R"({"resistance": "annex-g", "x0": -0.01})"), x0Range},
        {"x0 above 1", WithMethod(R"({"resistance": "annex-g", "x0": 1.5})"), x0Range},
        {"x0 as text", WithMethod(R"({"resistance": "annex-g", "x0": "0,08"})"), x0Range},
        // Too small to count, and to be shown without hundreds of zeros.
        {"x0 of the least double", WithMethod(R"({"resistance": "annex-g", "x0": 5e-324})"),
         x0Range},
        {"x0 below a ten-thousandth", WithMethod(R"({"resistance": "r0-20", "x0": 0.00009})"),
         x0Range},
        {"an unknown method member",
         WithMethod(R"({"resistance": "annex-g", "x0": 0.08, "temperature": 70})"),
         "расчёт: неизвестный элемент «temperature»"},
        {"unknown section member", Edited("\"enabled\": false", "\"enabled\": false, \"x\": 1"),
         "участок №4: неизвестный элемент «x»"},
        {"sections not a list", R"({"format": "linotron-line", "version": 1, "sections": {}})",
         "«sections» должен быть списком"},
        {"no sections", R"({"format": "linotron-line", "version": 1})", "нет элемента «sections»"},
        {"section not an object",
         R"({"format": "linotron-line", "version": 1, "sections": [true]})",
         "участок №1: участок должен быть объектом JSON"},
        {"number instead of text", Edited("\"current\": \"100\"", "\"current\": 100"),
         "участок №1: «current» должен быть строкой"},
        {"null text", Edited("\"voltage\": \"220\"", "\"voltage\": null"),
         "участок №2: «voltage» должен быть строкой"},
        {"enabled as text", Edited("\"enabled\": true", "\"enabled\": \"true\""),
         "участок №1: «enabled» должен быть true или false"},
        {"missing text", Edited("\"length\": \"35\",", ""), "участок №2: нет элемента «length»"},
        {"more than five sections", sixSections, "участков больше пяти (6)"},
        {"text longer than a field", tooLong,
         "участок №1: текст «current» длиннее 32767 знаков, которые вмещает поле"},
        {"section 1 locked", Edited("\"enabled\": true", "\"enabled\": false"),
         "участок №1 не может быть закрыт"},
        {"a locked section typed into", Edited("\"material\": \"\"", "\"material\": \"Медь\""),
         "участок №4 закрыт, но заполнен"},
    };
    for (const TRefusal& r : refusals) {
        const std::string reason = RefusalOf(r.bytes);
        EXPECT_EQ(reason.rfind(r.reason, 0), 0u) << r.name << ": " << reason;
    }
}

TEST(LineFile, CapacityRefusalsSayWhy) {
    const char* where = "условия прокладки, участок №1: ";
    const char* soilRange = "удельное тепловое сопротивление грунта должно быть от 0,5 до 3 К·м/Вт";
    const QByteArray inGround =
        CapacityEdited(R"("method": "C")", R"("method": "D2")")
            .replace(R"("grouping": "bunched")", R"("grouping": "touching")")
            .replace(R"("soilResistivity": 2.5)", R"("soilResistivity": 3.01)");
    const TRefusal refusals[] = {
        {"unknown method", CapacityEdited(R"("method": "C")", R"("method": "H")"),
         "«method» — неизвестное значение"},
        {"unknown insulation", CapacityEdited(R"("insulation": "PVC")", R"("insulation": "ПВХ")"),
         "«insulation» — неизвестное значение"},
        {"temperature out of the table",
         CapacityEdited(R"("temperature": 30)", R"("temperature": 61)"),
         "температура воздуха при изоляции «ПВХ (70 °C)» должна быть от 10 до 60 °C"},
        {"temperature as text", CapacityEdited(R"("temperature": 30)", R"("temperature": "30")"),
         "«temperature» должен быть числом"},
        {"circuits 2.5", CapacityEdited(R"("circuits": 1)", R"("circuits": 2.5)"),
         "число цепей в группе должно быть целым, от 1 до 20"},
        {"circuits 21", CapacityEdited(R"("circuits": 1)", R"("circuits": 21)"),
         "число цепей в группе должно быть целым, от 1 до 20"},
        {"bunched in the ground", CapacityEdited(R"("method": "C")", R"("method": "D2")"),
         "расположение «в пучке» не применяется с методом D2"},
        {"soil out of the table", CapacityEdited(R"("method": "C")", R"("method": "D1", "x": 1)"),
         "неизвестный элемент «x»"},
        // The soil counts in the ground only, but is refused out of the table for any method.
        {"soil out of the table in the air",
         CapacityEdited(R"("soilResistivity": 2.5)", R"("soilResistivity": -1e308)"), soilRange},
        {"soil below the table in the air",
         CapacityEdited(R"("soilResistivity": 2.5)", R"("soilResistivity": 0.4)"), soilRange},
        {"soil above the table in the ground", inGround, soilRange},
        {"missing member", CapacityEdited(R"("grouping": "bunched",)", ""),
         "нет элемента «grouping»"},
        {"not an object", FirstConditionsAs(1), "условия должны быть объектом JSON"},
        {"empty", FirstConditionsAs(QJsonObject()), "нет элемента «method»"},
    };
    for (const TRefusal& r : refusals) {
        const std::string reason = RefusalOf(r.bytes);
        EXPECT_EQ(reason, std::string(where) + r.reason) << r.name;
    }
    // The range with the window's separator, whichever it is.
    EXPECT_EQ(RefusalOf(inGround, '.'),
              std::string(where) +
                  "удельное тепловое сопротивление грунта должно быть от 0.5 до 3 К·м/Вт");
    // At the table's ends, in the air and in the ground, the soil is taken.
    for (const char* soil : {"0.5", "3"}) {
        EXPECT_EQ(RefusalOf(CapacityEdited(R"("soilResistivity": 2.5)",
                                           ("\"soilResistivity\": " + std::string(soil)).c_str())),
                  "(opened)")
            << soil;
        EXPECT_EQ(RefusalOf(QByteArray(inGround).replace(
                      R"("soilResistivity": 3.01)",
                      ("\"soilResistivity\": " + std::string(soil)).c_str())),
                  "(opened)")
            << soil;
    }
    QJsonObject file = QJsonDocument::fromJson(CapacityEdited("{", "{")).object();
    QJsonArray four = file.value("capacity").toArray();
    four.removeLast();
    file.insert("capacity", four);
    const QByteArray fourBytes = QJsonDocument(file).toJson();
    EXPECT_EQ(RefusalOf(fourBytes),
              "«capacity» должен быть списком условий прокладки пяти участков");
}

TEST(LineFile, InformationRefusalsSayWhy) {
    const std::string where = "сведения о линии: ";
    const std::string tooLong = R"({"object": ")" + std::string(201, 'a') + "\"}";
    const TRefusal refusals[] = {
        {"not an object", WithMember("info", R"("Дом")"), "сведения должны быть объектом JSON"},
        {"unknown member", WithMember("info", R"({"objekt": "Дом"})"),
         "неизвестный элемент «objekt»"},
        {"not a string", WithMember("info", R"({"author": 5})"), "«author» должен быть строкой"},
        {"too long", WithMember("info", tooLong.c_str()),
         "в поле «Объект» не больше 200 знаков, а введено 201"},
        {"a tab", WithMember("info", R"({"designation": "ЩР-1\tЩО-3"})"),
         "в поле «Обозначение линии» не может быть управляющих символов (табуляции, перевода "
         "строки и других)"},
        {"a NUL", WithMember("info", R"({"author": "\u0000"})"),
         "в поле «Выполнил» не может быть управляющих символов (табуляции, перевода строки и "
         "других)"},
    };
    for (const TRefusal& r : refusals)
        EXPECT_EQ(RefusalOf(r.bytes), where + r.reason) << r.name;
    // 200 characters are taken.
    const std::string longest = R"({"object": ")" + std::string(200, 'a') + "\"}";
    EXPECT_EQ(RefusalOf(WithMember("info", longest.c_str())), "(opened)");
}

TEST(LineFile, AnEnabledSectionBelowALockedOneIsRefused) {
    TLine line = TypicalLine('.');
    line.sections[1].enabled = false;
    line.sections[1].texts = {};
    EXPECT_EQ(RefusalOf(WriteLineFile(line, '.')), "участок №3 открыт, а участок №2 — нет");
}

TEST(LineFile, SizeLimitIsOneMebibyte) {
    QByteArray bytes = WriteLineFile(TypicalLine('.'), '.');
    bytes.insert(1, QByteArray(kMaxLineFileSize - bytes.size(), ' '));
    ASSERT_EQ(bytes.size(), kMaxLineFileSize);
    EXPECT_EQ(ParseLineFile(bytes, '.'), TypicalLine('.'));
    bytes.insert(1, ' ');
    EXPECT_EQ(RefusalOf(bytes), "файл больше 1 МиБ");
}

TEST(LineFile, ReadingNamesTheFileAndTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("нет такого.linotron");
    try {
        ReadLineFile(missing, ',');
        FAIL() << "a missing file opened";
    } catch (const ELineFileError& e) {
        // The system's reason follows ("No such file or directory" here).
        EXPECT_TRUE(StartsWith(e.what(), Named("Файл", missing, "не открыт"))) << e.what();
    }
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "{\"format\": \"linotron-line\", \"version\": 3}");
    try {
        ReadLineFile(path, ',');
        FAIL() << "a newer file opened";
    } catch (const ELineFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  Named("Файл", path, "не открыт") +
                      "файл сделан более новой версией программы (версия формата 3)");
    }
    try {
        ReadLineFile(dir.path(), ',');
        FAIL() << "a folder opened";
    } catch (const ELineFileError& e) {
        EXPECT_TRUE(StartsWith(e.what(), Named("Файл", dir.path(), "не открыт"))) << e.what();
    }
}

// Only a regular file is opened: a folder, and a named pipe, which would keep a reader waiting
// for a writer, are refused before that, with the reason.
TEST(LineFile, WhatIsNoRegularFileIsRefusedUnopened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    try {
        ReadLineFile(dir.path(), ',');
        FAIL() << "a folder opened";
    } catch (const ELineFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  Named("Файл", dir.path(), "не открыт") + "это папка, а не файл");
    }
#ifdef Q_OS_UNIX
    const QString path = dir.filePath("канал.linotron");
    const linotron::testing::TFifo fifo(path);
    ASSERT_TRUE(fifo.Made());
    try {
        ReadLineFile(path, ',');
        FAIL() << "a named pipe opened";
    } catch (const ELineFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  Named("Файл", path, "не открыт") +
                      "это не обычный файл (именованный канал, устройство или сокет)");
    }
#endif
}

#ifdef Q_OS_LINUX
// A file of the kernel's is regular by its type, but some wait on a read for ever (/proc/kmsg,
// as root, once the kernel's log has been read) and none states its size: refused, named
// through a link as a user may name it, and read no further than the size it states.
TEST(LineFile, KernelFilesAreRefusedWithoutWaiting) {
    using namespace linotron::testing;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TKernelFileWatchdog watchdog;
    int tried = 0;
    for (const TKernelFile& kernel : kKernelFiles) {
        SCOPED_TRACE(kernel.name);
        if (!Readable(kernel.path))
            continue; // not on this machine, or not for this user
        ++tried;
        const QString link = dir.filePath(QString("ядро-%1.linotron").arg(tried));
        ASSERT_TRUE(QFile::link(kernel.path, link));
        try {
            ReadLineFile(link, ',');
            FAIL() << "a file of the kernel's opened";
        } catch (const ELineFileError& e) {
            EXPECT_EQ(std::string(e.what()), Named("Файл", link, "не открыт") + kernel.reason);
        }
    }
    EXPECT_GE(tried, 2) << "/proc/self/status and /sys are readable by anyone";
}
#endif

TEST(LineFile, AtomicSaveReplacesTheFileOrNamesTheFileAndTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "old");
    SaveAtomically(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"линия.linotron"}));

    const QString nowhere = dir.filePath("нет папки/линия.linotron");
    try {
        SaveAtomically(nowhere, "new");
        FAIL() << "saved into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(StartsWith(e.what(), Named("Файл", nowhere, "не сохранён"))) << e.what();
    }
}

// A write that fails part-way, as on a full disk: the box's text names the file and the
// reason, the old file stays byte for byte, and the new file's beginning is gone with it; a
// first save leaves no file at all.
TEST(LineFile, AtomicSaveThatFailsWhileWritingLeavesTheOldFile) {
    const QByteArray bytes = WriteLineFile(StartLine(), ',');
    for (const qint64 room : {qint64{0}, qint64{1}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(room);
        for (const bool first : {false, true}) {
            SCOPED_TRACE(first ? "first save" : "over an old file");
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = dir.filePath("линия.linotron");
            if (!first)
                SaveAtomically(path, "old");
            try {
                const linotron::testing::TFailingSaves failing(room);
                SaveAtomically(path, bytes);
                FAIL() << "a failed write was taken for a whole file";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()),
                          Named("Файл", path, "не сохранён") +
                              linotron::testing::FullDiskReason().toStdString());
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      first ? QStringList() : QStringList({"линия.linotron"}));
            if (!first) {
                EXPECT_EQ(ReadAll(path), "old");
            }
        }
    }
    // Once the failing device is gone, saves write the whole file again.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveAtomically(dir.filePath("линия.linotron"), bytes);
    EXPECT_EQ(ReadAll(dir.filePath("линия.linotron")), bytes);
}

// A save killed half-way leaves its temporary file: the next save of the same file removes
// it, and only what carries exactly its name, a regular file. The others stay.
TEST(LineFile, AtomicSaveRemovesTheLeftoversOfKilledSavesOfTheSameFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "old");
    const QStringList leftovers = {"линия.linotron~linotron-Dvginz",
                                   "линия.linotron~linotron-000000"};
    const QStringList others = {
        "линия.linotron.Dvginz",           // not this program's
        "линия.linotron~linotron-Dvgin",   // five characters
        "линия.linotron~linotron-Dvginz7", // seven
        "линия.linotron~linotron-Dv_inz",  // not a letter or a digit
        "линия.linotron~linotron-Dvginz~", // a backup of one
        "другая.linotron~linotron-Dvginz", // another file's
        "линия~linotron-Dvginz",           // another file's too
        "xлиния.linotron~linotron-Dvginz", // and another's
    };
    for (const QString& name : leftovers + others) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"linotron-li");
    }
    // Only regular files go: a folder of that name stays, and so does a link and its target.
    ASSERT_TRUE(QDir(dir.path()).mkdir("линия.linotron~linotron-folder"));
    QStringList kept = others + QStringList{"линия.linotron~linotron-folder"};
#ifdef Q_OS_UNIX
    ASSERT_TRUE(QFile::link("другая.linotron~linotron-Dvginz",
                            dir.filePath("линия.linotron~linotron-linked")));
    kept << "линия.linotron~linotron-linked";
#endif
    SaveAtomically(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    kept << "линия.linotron";
    kept.sort();
    const QStringList left =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    EXPECT_EQ(left.join('\n').toStdString(), kept.join('\n').toStdString());
}

// Two saves of one file at one moment (two instances of the program): the second, made while
// the first is half-way through its new file, leaves that file alone, for it is no leftover of
// a killed save; both succeed, the first to finish last, and nothing is left beside the file.
TEST(LineFile, AtomicSaveLeavesTheTemporaryFileOfASaveStillWriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "old");
    const auto temporaries = [&dir] {
        return QDir(dir.path()).entryList({"линия.linotron~linotron-*"}, QDir::Files);
    };
    const QByteArray first = WriteLineFile(TypicalLine(','), ',');
    QStringList whileWriting, afterTheSecond;
    {
        const linotron::testing::TInterruptedSave interrupted(first.size() / 2, [&] {
            whileWriting = temporaries();
            SaveAtomically(path, "second");
            afterTheSecond = temporaries();
            EXPECT_EQ(ReadAll(path), "second");
        });
        SaveAtomically(path, first);
    }
    ASSERT_EQ(whileWriting.size(), 1);
    EXPECT_EQ(afterTheSecond, whileWriting);
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"линия.linotron"}));
}

#ifdef Q_OS_UNIX
// A save replaces a regular file only: over a named pipe or a device (a null device, made as
// root), or a link to one, it is refused with the reason, and the node stays what it was with
// nothing new beside it.
TEST(LineFile, AtomicSaveRefusesWhatIsNoRegularFile) {
    using namespace linotron::testing;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("канал.linotron");
    const TFifo fifo(pipe);
    ASSERT_TRUE(fifo.Made());
    const QString device = dir.filePath("устройство.linotron");
    const TNode node(device, "device");
    const bool haveDevice = node.Made(); // root only
    const QString link = dir.filePath("ссылка.linotron");
    ASSERT_TRUE(QFile::link(haveDevice ? device : pipe, link));
    QStringList targets = {pipe, link};
    if (haveDevice)
        targets << device;
    const auto entries = [&dir] {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        try {
            SaveAtomically(target, "new");
            FAIL() << "saved over what is no regular file";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      Named("Файл", target, "не сохранён") + kNotARegularFileReason);
        }
    }
    const auto kind = [](const QString& node) {
        struct stat status {};
        return lstat(QFile::encodeName(node).constData(), &status) == 0 ? status.st_mode & S_IFMT
                                                                        : 0;
    };
    EXPECT_EQ(kind(pipe), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(kind(link), static_cast<mode_t>(S_IFLNK));
    if (haveDevice) {
        EXPECT_EQ(kind(device), static_cast<mode_t>(S_IFCHR));
    }
    EXPECT_EQ(entries(), before);
}

// A save replaces the content, not what the file is: its permissions stay, and a symbolic
// link stays a link, its target saved. A new file gets what the umask leaves of rw-rw-rw-.
TEST(LineFile, AtomicSaveKeepsPermissionsAndLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "old");
    const mode_t mask = umask(0);
    umask(mask);
    const auto mode = [](const QString& file) {
        struct stat status {};
        return stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
    };
    EXPECT_EQ(mode(path), 0666 & ~mask);
    const auto kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));
    const QString link = dir.filePath("ссылка.linotron");
    ASSERT_TRUE(QFile::link(path, link));
    SaveAtomically(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(mode(path), 0640u);
}
#endif

#ifdef Q_OS_LINUX
// The temporary file that a killed save would leave carries the name the next save removes:
// the file's own name, "~linotron-" and six letters or digits. Seen by the kernel's
// notifications of the folder, which name every file made in it, however short its life.
TEST(LineFile, AtomicSaveWritesATemporaryFileOfARecognisableName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("линия.linotron");
    SaveAtomically(path, "old");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE), 0);
    SaveAtomically(path, "new");
    std::array<char, 4096> events{};
    const ssize_t size = read(watch, events.data(), events.size());
    close(watch);
    QStringList created;
    for (ssize_t at = 0; at < size;) {
        inotify_event event{};
        std::memcpy(&event, events.data() + at, sizeof event);
        created << QFile::decodeName(events.data() + at + sizeof event);
        at += static_cast<ssize_t>(sizeof event + event.len);
    }
    ASSERT_EQ(created.size(), 1) << created.join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression("^линия\\.linotron~linotron-[A-Za-z0-9]{6}$")
                    .match(created.first())
                    .hasMatch())
        << created.first().toStdString();
    EXPECT_EQ(ReadAll(path), "new");
}
#endif
