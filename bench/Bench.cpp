#include "Bench.h"

#include "LargeLedger.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QElapsedTimer>
#include <QUuid>

#include <malloc.h>

namespace pekova::bench {
namespace {

constexpr int repetitions = 5;

qint64 heapInUse()
{
    const auto heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
}

} // namespace

QString Run::pathOf(const QString& name)
{
    return folders::work() + u'/' + name;
}

QString Run::ledgerOf(int lines, int variant) const
{
    const QString master = pathOf(u"master-%1-%2"_s.arg(lines).arg(variant));
    if (!QFile::exists(master))
        writeLargeLedger(master, lines, variant, services.clock.today());
    const QString copy = pathOf(u"bank-%1.qdlx"_s.arg(QUuid::createUuid().toString(QUuid::Id128).first(8)));
    replaceFile(copy, readFile(master));
    return copy;
}

namespace {

double millisecondsOf(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

std::vector<double> Run::timesOf(int times, const std::function<void()>& action, const std::function<void()>& prepare)
{
    std::vector<double> taken;
    scanTimes_.clear();
    for (int time = 0; time < times; ++time) {
        if (prepare)
            prepare();
        if (scan_)
            scanTimes_.push_back(millisecondsOf(scan_));
        taken.push_back(millisecondsOf(action));
    }
    std::ranges::sort(taken);
    std::ranges::sort(scanTimes_);
    spread_ = {taken.front(), taken.back()};
    return taken;
}

void Run::measure(const std::function<void()>& action, const std::function<void()>& prepare)
{
    milliseconds_ = timesOf(repetitions, action, prepare)[repetitions / 2];
    if (!scanTimes_.empty())
        scanMilliseconds_ = scanTimes_[repetitions / 2];
}

void Run::measureFastest(int times, const std::function<void()>& action)
{
    milliseconds_ = timesOf(times, action, {}).front();
    if (!scanTimes_.empty())
        scanMilliseconds_ = scanTimes_.front();
}

void Run::measureMemory(int lines, const std::function<void()>& load)
{
    const qint64 before = heapInUse();
    load();
    bytesPerLine_ = (heapInUse() - before) / lines;
}

Case::Case(const char* name, double target, double growthSize, std::function<void(Run&)> body)
    : name(name), target(target), body(std::move(body)), growthSize(growthSize)
{
    all().push_back(this);
}

std::vector<const Case*>& Case::all()
{
    static std::vector<const Case*> cases;
    return cases;
}

} // namespace pekova::bench
