#pragma once

// The whole interface of Morvane. An object is used by one thread at a time; separate objects may
// be used on separate threads.

#include "morvane/array.h"
#include "morvane/cubic_information.h"
#include "morvane/cubic_spline.h"
#include "morvane/data_collection.h"
#include "morvane/data_series.h"
#include "morvane/error.h"
#include "morvane/global_constants.h"
#include "morvane/model_definition.h"
#include "morvane/multiple_nonlinear_regression.h"
#include "morvane/nonlinear_regression.h"
#include "morvane/regression_parameter.h"
#include "morvane/regression_parameters.h"
#include "morvane/variant.h"
