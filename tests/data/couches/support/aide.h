#pragma once

#include "frame/fixture_frame.h"
