#pragma once
#include "base/AppPaths.h"
#include <QDate>
#include <QObject>
#include <QString>

class QThread;
class SharedState;

// The backup of both stores at the program's first start of each day, into Data/Backup/,
// keeping the last 7 days. It runs on a worker thread once the main window shows, so the start
// is not held up; a failure writes a trace line and a message in the message label, nothing
// more.
class DailyBackup : public QObject {
    Q_OBJECT
public:
    DailyBackup(const AppPaths& paths, const QString& password, SharedState& shared,
                QObject* parent = nullptr);
    ~DailyBackup() override; // waits for a backup under way

    void start(const QDate& today);
    bool running() const;

signals:
    // On the thread that called start: the folder written (empty when today's was taken
    // before), or the failure's text.
    void finished(const QString& folder, const QString& failure);

private:
    void report(const QString& folder, const QString& failure);

    AppPaths m_paths;
    QString m_password;
    SharedState& m_shared;
    QThread* m_worker = nullptr;
};

// The message label's text when the day's backup failed.
QString DailyBackupFailureText(const QString& reason);
