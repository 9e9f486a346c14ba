#include "mainwindow/ui/PaneRequests.h"

#include <map>

namespace pekova {

QString commandOf(LedgerPane::Request request)
{
    using Request = LedgerPane::Request;
    static const std::map<Request, const char*> commands{{Request::Help, "mnuGeneralHelp"},
                                                         {Request::Find, "btnFind"},
                                                         {Request::FindNext, "findNext"},
                                                         {Request::FindPrevious, "findPrevious"},
                                                         {Request::Print, "uctlPrint"},
                                                         {Request::SetResetLine, "btnSyncSetIpus"},
                                                         {Request::SubtractFromBudget, "uctlSubt"},
                                                         {Request::SummaryDetails, "summaryDetails"},
                                                         {Request::BudgetDetails, "budgetDetails"},
                                                         {Request::ToggleLinkedRows, "chkShowLinkedRows1"},
                                                         {Request::ClearLinkMarks, "clearLinkMarks"}};
    const auto found = commands.find(request);
    return found == commands.end() ? QString() : QString::fromLatin1(found->second);
}

} // namespace pekova
