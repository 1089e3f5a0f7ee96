<?xml version="1.0" encoding="utf-8"?>
<!-- The dialogue manager's skip button and speakers, the intro comic and the movies. Speakers sit
     at the dialogue manager's origin: the figure slides 100 units in and out while it fades
     ("move_in", "move_out"), the speech cloud fades in and out ("dialogue_start",
     "dialogue_stop"). The clouds hang along the top edge, above a minigame's frame, so a line
     spoken over a minigame covers none of it; the line is wrapped in the cloud's text box. The
     figures stand beside the frame, clear of its corners' buttons (the heroine's slides in from
     beyond the left edge: offscreen="true" tells the data check so), and above the panel's
     bar and its aim line. -->
<resources>
  <resource name="skip_button" type="scene_resource">
    <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 950 40 -20"/>
  </resource>
  <resource name="heroine" type="scene_resource">
    <object name="place" motion="tracks.fade_in" offscreen="true" local="1 0 0 0 1 0 0 0 1 -28 262 0">
      <add_motion name="move_in" first="0" last="1" length="0.25"/>
      <add_motion name="move_out" first="1" last="0" length="0.25"/>
      <geometry name="figure" model="dialogs.heroine" motion="tracks.move">
        <add_motion name="move_in" first="0" last="1" length="0.25"/>
        <add_motion name="move_out" first="1" last="0" length="0.25"/>
      </geometry>
    </object>
    <object name="cloud" motion="tracks.fade_in" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 210 708 -10">
      <add_motion name="dialogue_start" first="0" last="1" length="0.125"/>
      <add_motion name="dialogue_stop" first="1" last="0" length="0.125"/>
      <geometry name="bubble" model="dialogs.cloud"/>
      <text name="text" font_id="0" model="dialogs.cloud_text" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    </object>
  </resource>
  <resource name="guide" type="scene_resource">
    <object name="place" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 952 262 0">
      <add_motion name="move_in" first="0" last="1" length="0.25"/>
      <add_motion name="move_out" first="1" last="0" length="0.25"/>
      <geometry name="figure" model="dialogs.guide" motion="tracks.move">
        <add_motion name="move_in" first="1" last="0" length="0.25"/>
        <add_motion name="move_out" first="0" last="1" length="0.25"/>
      </geometry>
    </object>
    <object name="cloud" motion="tracks.fade_in" color="0 1 1 1" local="1 0 0 0 1 0 0 0 1 780 708 -10">
      <add_motion name="dialogue_start" first="0" last="1" length="0.125"/>
      <add_motion name="dialogue_stop" first="1" last="0" length="0.125"/>
      <geometry name="bubble" model="dialogs.cloud"/>
      <text name="text" font_id="0" model="dialogs.cloud_text" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    </object>
  </resource>
  <!-- Four panels, each revealed in its quarter of the 12 s "show"; "root" holds the count. The
       page behind them fills the screen: it hides the location and the panel's bar while the
       comic is told, so the closing line the comic writes at the foot of the screen reads on the
       page's plain ground. -->
  <resource name="comic_intro" type="scene_resource">
    <object name="root" parts="4" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="show" first="0" last="1" length="12"/>
      <geometry name="backdrop" model="dialogs.comic_backdrop" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <geometry name="panel_1" model="dialogs.comic_panel_1" motion="dialogs.comic_reveal_1" local="1 0 0 0 1 0 0 0 1 -210 160 -1">
        <add_motion name="show" first="0" last="12" length="12"/>
      </geometry>
      <geometry name="panel_2" model="dialogs.comic_panel_2" motion="dialogs.comic_reveal_2" local="1 0 0 0 1 0 0 0 1 210 160 -1">
        <add_motion name="show" first="0" last="12" length="12"/>
      </geometry>
      <geometry name="panel_3" model="dialogs.comic_panel_3" motion="dialogs.comic_reveal_3" local="1 0 0 0 1 0 0 0 1 -210 -140 -1">
        <add_motion name="show" first="0" last="12" length="12"/>
      </geometry>
      <geometry name="panel_4" model="dialogs.comic_panel_4" motion="dialogs.comic_reveal_4" local="1 0 0 0 1 0 0 0 1 210 -140 -1">
        <add_motion name="show" first="0" last="12" length="12"/>
      </geometry>
    </object>
  </resource>
  <!-- A 3 s cut scene: the picture slides 100 units to the right. -->
  <resource name="movie_intro" type="scene_resource">
    <object name="place" local="1 0 0 0 1 0 0 0 1 462 384 0">
      <geometry name="picture" model="dialogs.movie_intro" motion="tracks.move">
        <add_motion name="movie" first="0" last="1" length="3"/>
      </geometry>
    </object>
  </resource>
  <!-- The credits fade in over 4 s; "kdx_logo" and "kdx_copyright" are the partner logo's places. -->
  <resource name="credits" type="scene_resource">
    <object name="place" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="picture" model="dialogs.credits" motion="tracks.fade_in">
        <add_motion name="movie" first="0" last="1" length="4"/>
      </geometry>
      <object name="kdx_logo" local="1 0 0 0 1 0 0 0 1 -380 -320 -1"/>
      <object name="kdx_copyright" local="1 0 0 0 1 0 0 0 1 -380 -350 -1"/>
    </object>
  </resource>
</resources>
