#pragma once
// Polls every live HTTP request once per frame, in step 3, against the
// frame's unscaled time. Created on the first request of an app.
#include "engine/core/App.h"

namespace eng {

class HttpPump : public AppService {
public:
    HttpPump();
    ~HttpPump() override;
    static void Ensure() { App::Current().Service<HttpPump>(); }

private:
    int hook = 0;
};

}  // namespace eng
