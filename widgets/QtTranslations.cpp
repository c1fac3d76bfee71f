#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace linotron {

bool LoadQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    const QString name = QStringLiteral("QtRussianTranslation");
    // The application's named child marks an earlier load, so no separate flag is kept.
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    // The package's own copy first: it matches the Qt the package brings.
    const QString folders[] = {QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto* translator = new QTranslator(application);
    translator->setObjectName(name);
    for (const QString& folder : folders)
        if (translator->load(QStringLiteral("qtbase_ru"), folder))
            return QCoreApplication::installTranslator(translator);
    // Left as a child, the empty translator would make the next call return true.
    delete translator;
    return false;
}

} // namespace linotron
