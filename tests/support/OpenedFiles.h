#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace pekova::test {

/// While it lives, files that this process asks the desktop to open are listed here instead.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    OpenedFiles();
    ~OpenedFiles() override;

    QStringList paths;

public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

} // namespace pekova::test
