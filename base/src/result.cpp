#include "tolvarine/base/result.hpp"
