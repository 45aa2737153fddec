#pragma once
// A stand-in for a desktop or system service: a Python program run with one argument that prints
// "ready" once it serves; it is killed when the object goes.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

class BusStandin {
public:
    BusStandin(const QString& script, const QString& mode) {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({script, mode});
        process_.start();
        QElapsedTimer waited;
        waited.start();
        while (!process_.readAllStandardOutput().contains("ready") && waited.elapsed() < 20000)
            process_.waitForReadyRead(200);
    }
    ~BusStandin() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    BusStandin(const BusStandin&) = delete;
    BusStandin& operator=(const BusStandin&) = delete;

private:
    QProcess process_;
};
