#include "support/HelperProcess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

bool StartHelperTest(QProcess& process, const char* helperTest,
                     const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    process.setProcessEnvironment(variables);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + QString::fromLatin1(helperTest),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    return process.waitForStarted(-1);
}

bool ReadHelperOutputUntil(QProcess& process, QByteArray& output, const QByteArray& marker)
{
    while (!output.contains(marker)) {
        if (!process.waitForReadyRead(-1)) return false;
        output += process.readAllStandardOutput();
    }
    return true;
}
