// Where Qt's Russian translation comes from: the "translations" folder beside the program,
// where the Windows package brings its own, before Qt's own folder. This program runs from a
// folder of its own, so that the copy it puts beside itself is seen by no other program.
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

using namespace linotron;

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void theCopyBesideTheProgramComesFirst() {
        const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QString beside = QCoreApplication::applicationDirPath() + "/translations";
        QVERIFY(QDir().mkpath(beside));
        QFile::remove(beside + "/qtbase_ru.qm");
        QVERIFY(QFile::copy(system + "/qtbase_ru.qm", beside + "/qtbase_ru.qm"));

        QVERIFY(LoadQtTranslations());
        QVERIFY(LoadQtTranslations()); // a second call installs nothing more
        const QList<QTranslator*> installed = qApp->findChildren<QTranslator*>();
        QCOMPARE(installed.size(), 1);
        QCOMPARE(QFileInfo(installed.first()->filePath()).absolutePath(), beside);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
