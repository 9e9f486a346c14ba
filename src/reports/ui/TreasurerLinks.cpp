#include "reports/ui/TreasurerLinks.h"

#include "core/Dates.h"
#include "platform/Trace.h"

namespace pekova {

TreasurerLinks::TreasurerLinks(QString mergedPath, bool mayWrite, ChildProgram pekova)
    : path_(std::move(mergedPath)), mayWrite_(mayWrite), pekova_(std::move(pekova))
{
    connect(&loader_, &Loader::answered, this, [this](const QString& text) {
        if (text == u"closed" || text == u"refresh")
            emit answered(true);
        else if (text == u"nochange")
            emit answered(false);
    });
}

void TreasurerLinks::open(DateRange period)
{
    const Trace trace("reportEventHandler");
    ChildProgram treasurer = pekova_;
    treasurer.arguments = {u"1"_s,
                           mayWrite_ ? u"1"_s : u"0"_s,
                           u"periodRep"_s,
                           u"gizbary"_s,
                           formatDate(period.from),
                           formatDate(period.to),
                           loader_.handle(),
                           u'@' + path_};
    loader_.start(treasurer);
}

} // namespace pekova
