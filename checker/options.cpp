// The options: one value, set by main.cpp as it reads the command line,
// read everywhere else through Settings().

#include "checker.h"

Options& MutableSettings()
{
    static Options options;
    return options;
}

const Options& Settings()
{
    return MutableSettings();
}
