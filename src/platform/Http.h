#pragma once

#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace pekova {

struct HttpRequest {
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    /// For the whole answer, however slowly it trickles in.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(30);
    /// Told how many bytes have arrived, and how many were announced (-1: none).
    std::function<void(qint64 received, qint64 total)> progress;
};

/// Starts a GET and returns. `finished` is called later with the body, or with nothing when the answer was not a whole
/// 200 or 206 within the time limit. It is never called once the owner is destroyed, which also ends the request.
void httpGet(QObject* owner, const HttpRequest& request, std::function<void(std::optional<QByteArray>)> finished);

} // namespace pekova
