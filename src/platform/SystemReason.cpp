#include "platform/SystemReason.h"

namespace pekova {

QString systemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return u"אין הרשאה לגשת לקובץ או לתיקייה."_s;
    case ENOSPC:
    case EDQUOT:
        return u"אין מקום בדיסק."_s;
    case EROFS:
        return u"הדיסק מיועד לקריאה בלבד."_s;
    case ENOENT:
    case ENOTDIR:
        return u"הקובץ או התיקייה אינם קיימים."_s;
    case EISDIR:
        return u"קיימת תיקייה באותו שם."_s;
    case EEXIST:
        return u"קיים כבר קובץ באותו שם."_s;
    case ENAMETOOLONG:
        return u"השם ארוך מדי."_s;
    case EBUSY:
    case ETXTBSY:
        return u"הקובץ תפוס על ידי תוכנית אחרת."_s;
    case EMFILE:
    case ENFILE:
        return u"פתוחים יותר מדי קבצים."_s;
    case EIO:
        return u"שגיאה בקריאה מהדיסק או בכתיבה אליו."_s;
    case 0:
        return u"הסיבה אינה ידועה."_s;
    default:
        return u"שגיאת מערכת מספר %1."_s.arg(error);
    }
}

} // namespace pekova
