#pragma once
// The D3DX 9 math types with their memory layout: row vectors, row-major matrices with the
// translation in the fourth row (_41, _42, _43). Binary data files store them as they are.

struct D3DXVECTOR2 {
  float x = 0, y = 0;
};

struct D3DXVECTOR3 {
  float x = 0, y = 0, z = 0;
};

struct D3DXVECTOR4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct D3DXQUATERNION {
  float x = 0, y = 0, z = 0, w = 1;
};

struct D3DXPLANE {
  float a = 0, b = 0, c = 0, d = 0;
};

struct D3DXMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };

  D3DXMATRIX() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
};

static_assert(sizeof(D3DXMATRIX) == 64);
static_assert(sizeof(D3DXVECTOR3) == 12);
