<?xml version="1.0" encoding="utf-8"?>
<!-- The start-up chain: the logos shown before the loading screen and the loading screen itself.
     Each logo fades in over 0.25 s, works 1 s and fades out over 0.25 s on both channels (its
     "logo" child is a flip-book of the gscene "logos" with the same phases and "fadein"), so an
     unclicked logo closes itself. The loading screen fades in and out over 0.25 s; its motion
     "loading" (1 s) moves the bar 100 units to the right as loading progresses. -->
<resources>
  <resource name="zembra_logo" type="scene_resource">
    <object name="panel" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="1"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
      <geometry name="logo" model="logos.zembra_logo"/>
    </object>
  </resource>
  <resource name="zembra_logo_splash" type="scene_resource">
    <object name="panel" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="1"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
      <geometry name="logo" model="logos.zembra_logo_splash"/>
    </object>
  </resource>
  <resource name="portal_logo" type="scene_resource">
    <object name="panel" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="1"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
      <geometry name="logo" model="logos.portal_logo"/>
    </object>
  </resource>
  <resource name="kdx_logo" type="scene_resource">
    <object name="panel" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="1"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
      <geometry name="logo" model="logos.kdx_logo"/>
    </object>
  </resource>
  <resource name="game_loading" type="scene_resource">
    <geometry name="background" model="logos.loading_background" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
    </geometry>
    <!-- The track sets the bar's translation, so its holder places it. -->
    <object name="bar_holder" local="1 0 0 0 1 0 0 0 1 462 200 -1">
      <geometry name="bar" model="logos.loading_bar" motion="tracks.move">
        <add_motion name="loading" first="0" last="1" length="1"/>
      </geometry>
    </object>
  </resource>
</resources>
