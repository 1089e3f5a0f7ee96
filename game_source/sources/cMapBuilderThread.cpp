/*
 * Binds the generic form builder thread to cMapForm::Create; Make ignores the factory it is handed
 * and always builds a map.
 */
#include "sources/cMapBuilderThread.h"

#include "sources/cMapForm.h"

cMapBuilderThread::cMapBuilderThread(cFormBuildRequest request)
    : cFormBuilderThread(&cMapForm::Create, std::move(request)) {}

std::unique_ptr<cFormBuilderThread> cMapBuilderThread::Make(cFormFactory, cFormBuildRequest request) {
  return std::make_unique<cMapBuilderThread>(std::move(request));
}
