// The language of the checker's texts.

#include "checker.h"

namespace {
// Set by main.cpp before the first thread starts; only read after that.
bool texts_in_french = false;
}  // namespace

void SetFrench(bool french)
{
    texts_in_french = french;
}

bool French()
{
    return texts_in_french;
}
