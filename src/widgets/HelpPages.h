#pragma once

#include "core/Services.h"

namespace pekova {

enum class HelpPage { Manual, BankSync, CommonProblems, RemoteSupport, SupportForm, Forum, Customers, SupportRequest };

/// Opens a page of the maker's site in the user's browser, or tells the user why not. The section "server" of the
/// settings names the `site` and, where they exist, a `supportSite`, a `customerUser` and a `customerPassword`.
void openHelpPage(Services services, HelpPage page);

} // namespace pekova
