#include "accounts/ui/RateUpdater.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/TextFile.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"
#include "workbook/RateSheet.h"

#include <QLabel>
#include <QTimer>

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
    Dialog waiting(parent, u"frmCurrencyConnection"_s, u"#"_s);
    auto* picture = makeGlyphLabel(u"account_balance"_s, theme::accent, 40);
    picture->setObjectName("Picture");
    auto* dots = named<QLabel>(u"lblDots"_s);
    QFont big = dots->font();
    big.setPointSize(24);
    big.setBold(true);
    dots->setFont(big);
    QPalette colours = dots->palette();
    colours.setColor(QPalette::WindowText, theme::accent);
    dots->setPalette(colours);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(dots, 1);
    waiting.body()->addLayout(row);
    // A network that never answers must not hold the report: the wait can be cut short.
    waiting.addCancel();
    // 8730 by 2610 twips.
    waiting.resize(582, 174);

    // The dots run 1, 2, 3, 1, ... every 400 milliseconds.
    QTimer animation;
    int phase = 0;
    QObject::connect(&animation, &QTimer::timeout, dots, [dots, &phase] {
        phase = phase % 3 + 1;
        dots->setText(QStringList(phase, u"."_s).join(u' '));
    });
    animation.start(400);

    httpGet(&waiting, {address, {{"Range", "bytes=0-"}}, timeLimit_}, [&](std::optional<QByteArray> body) {
        answer = std::move(body);
        waiting.accept();
    });
    waiting.run();
    return answer;
}

} // namespace pekova
