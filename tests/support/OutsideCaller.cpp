#include "support/OutsideCaller.h"

#include "platform/Mailbox.h"

namespace pekova::test {

std::optional<QString> askProgram(ChildProgram program)
{
    Mailbox mailbox;
    std::replace(program.arguments.begin(), program.arguments.end(), u"MESSAGEHANDLE"_s, mailbox.handle());
    std::optional<QString> answer;
    QObject::connect(&mailbox, &Mailbox::received, [&answer](const QString& text) { answer = text; });
    program.runAndWait();
    mailbox.deliverPending();
    return answer;
}

} // namespace pekova::test
