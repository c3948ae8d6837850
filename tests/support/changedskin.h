#pragma once

#include "document/skindocument.h"

// Makes a change that the history records, so that the document counts as modified: the
// skin's comment gains a dot.
inline void changeSkin(SkinDocument &document)
{
    document.skin().SkinComment += '.';
    document.recordChange(QStringLiteral("Test Change"));
}
