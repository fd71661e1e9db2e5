#pragma once

void fonc(long j);
