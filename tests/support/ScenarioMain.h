#pragma once

// The main of a widget test program that runs one of its test objects, the one its first
// argument names: `program SCENARIO [ARGUMENT...] [Qt Test options]`.
#include <QApplication>
#include <QByteArray>
#include <QObject>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <utility>

namespace linotron::testing {

template <typename Test> std::unique_ptr<QObject> Make() {
    return std::make_unique<Test>();
}

using TScenarios = std::initializer_list<std::pair<const char*, std::unique_ptr<QObject> (*)()>>;

// Runs the test object of the scenario named by argv[1]; Qt Test sees the program's name and
// the options after the `own` arguments of the program (the scenario and what follows it,
// which the caller has read). 2 for a scenario that is not among them.
inline int ExecScenario(int argc, char** argv, int own, TScenarios scenarios) {
    const QByteArray scenario = argv[1];
    argv[own] = argv[0];
    argc -= own;
    argv += own;
    QApplication app(argc, argv);
    for (const auto& [name, make] : scenarios)
        if (scenario == name) {
            const std::unique_ptr<QObject> test = make();
            return QTest::qExec(test.get(), argc, argv);
        }
    return 2;
}

} // namespace linotron::testing
