#pragma once
// The `text` kind: an object that shows a text through its text model. It adds no events of its
// own; its properties are the text model's.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cTextModel.h"

class cGameText : public cGameObject {
 public:
  cGameText(const std::string& name, cGameObject* parent);
  ~cGameText() override;

  const char* TypeName() const override { return "text"; }

  cTextModel& TextModel() { return mTextModel; }

 private:
  cTextModel mTextModel;
};
