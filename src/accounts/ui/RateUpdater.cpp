#include "accounts/ui/RateUpdater.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/TextFile.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"
#include "workbook/RateSheet.h"

#include <QProgressBar>

namespace pekova {

namespace {

/// Anything shorter is an error page or a cut transfer.
constexpr qsizetype shortestSheet = 100000;

QUrl sheetAddress(const Settings& settings)
{
    const QString site = settings.value("server", "centralBank").trimmed();
    if (site.isEmpty())
        return {};
    return QUrl(site.contains("://") ? site : "https://" + site).resolved(QUrl("/he/Markets/Documents/yazigmizt.xlsx"));
}

/// None when the answer is not a sheet of rates.
std::vector<DayRates> ratesIn(const QByteArray& answer)
{
    if (answer.size() < shortestSheet)
        return {};
    const QString path = folders::work() + "/yazigmizt.xlsx";
    replaceFile(path, answer);
    try {
        const std::vector<DayRates> days = readRatesSheet(path);
        return hasRates(days) ? days : std::vector<DayRates>();
    } catch (const Failure&) {
        // The caller reports it as the failed download that it is.
        return {};
    }
}

QStringList newestDateLines(const RateStore& store)
{
    const OptionalDate newest = store.newestDate();
    return newest ? QStringList{"שער המטבע האחרון מעודכן ל: " + formatDate(newest)} : QStringList();
}

} // namespace

bool RateUpdater::update(QWidget* parent)
{
    if (currenciesUpdated_)
        return true;
    guarded(services_.prompts, [&] {
        RateStore store(services_.settings.dataFolder());
        QStringList outcome;
        bool hasFailed = false;
        if (store.newestDate() < services_.clock.today().addDays(-1)) {
            const std::vector<DayRates> days = ratesIn(download(parent).value_or(QByteArray()));
            store.addNewer(days);
            hasFailed = days.empty();
            outcome << (hasFailed ? u"החיבור לבנק ישראל נכשל"_s : u"החיבור לבנק ישראל התבצע בהצלחה"_s);
        }
        rates_ = ExchangeRates::load(services_.settings);
        currenciesUpdated_ = !hasFailed;
        services_.prompts.show({(outcome + newestDateLines(store)).join(u'\n'),
                                hasFailed ? Message::Icon::Warning : Message::Icon::Information});
    });
    return currenciesUpdated_;
}

std::optional<QByteArray> RateUpdater::download(QWidget* parent) const
{
    const QUrl address = sheetAddress(services_.settings);
    if (address.isEmpty())
        return std::nullopt;

    std::optional<QByteArray> answer;
    Dialog waiting(parent, u"frmCurrencyConnection"_s, u"שערי מטבע"_s);
    auto* heading = new QHBoxLayout;
    heading->addWidget(makeGlyphLabel(u"account_balance"_s, theme::accent, 40));
    heading->addWidget(makeLabel(u"מתחבר לבנק ישראל לעדכון שערי המטבע"_s, "heading"), 1);
    auto* activity = new QProgressBar;
    activity->setRange(0, 0);
    waiting.body()->addLayout(heading);
    waiting.body()->addWidget(activity);
    waiting.addCancel();

    httpGet(&waiting, {address, {{"Range", "bytes=0-"}}, timeLimit_}, [&](std::optional<QByteArray> body) {
        answer = std::move(body);
        waiting.accept();
    });
    waiting.run();
    return answer;
}

} // namespace pekova
